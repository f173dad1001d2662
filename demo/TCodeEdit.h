// A plain-text edit box that shows the formatting codes it holds as visible marks,
// while its text keeps the code characters themselves.
#pragma once

#include <QPlainTextEdit>

class TCodeEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TCodeEdit(QWidget* parent = nullptr);

    // The letter or bracket that stands for a formatting code; none for other characters.
    static QChar MarkOf(QChar C);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    void PaintMarks(QPainter& Painter, const QRect& Area);
};
