/*
 * Paints a letter over each formatting code in a plain-text editor without touching the document.
 * The base class paints the text first, then PaintMarks walks the blocks from the first visible
 * one down and covers the characters for which MarkOf gives a mark.
 */
#include "TCodeEdit.h"

#include "IRCTags.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>

TCodeEdit::TCodeEdit(QWidget* parent) : QPlainTextEdit(parent) {}

// A null QChar means the character is no formatting code, and PaintMarks skips it.
QChar TCodeEdit::MarkOf(QChar C) {
    switch (C.unicode()) {
    case Zarn::ircBold: return u'B';
    case Zarn::ircColor: return u'K';
    case Zarn::ircPlain: return u'O';
    case Zarn::ircReverse: return u'R';
    case Zarn::ircUnderline: return u'U';
    case Zarn::ircLinkStart: return u'[';
    case Zarn::ircLinkEnd: return u']';
    case Zarn::ircItalic: return u'I';
    case Zarn::ircStrikeOut: return u'S';
    case Zarn::ircMonospace: return u'M';
    case Zarn::ircHexColor: return u'#';
    default: return QChar();
    }
}

void TCodeEdit::paintEvent(QPaintEvent* Event) {
    QPlainTextEdit::paintEvent(Event);
    // The text of a scrolling edit is drawn on its viewport, so the marks must go there too.
    QPainter Painter(viewport());
    PaintMarks(Painter, Event->rect());
}

// The font lays each code out as a box-shaped cell of its own; the mark covers that cell
// with the code's letter in reverse video, so the text and the caret keep their places.
void TCodeEdit::PaintMarks(QPainter& Painter, const QRect& Area) {
    QFont MarkFont = font();
    MarkFont.setBold(true);
    Painter.setFont(MarkFont);
    const QPointF Offset = contentOffset();
    for (QTextBlock Block = firstVisibleBlock(); Block.isValid(); Block = Block.next()) {
        const QRectF Bounds = blockBoundingGeometry(Block).translated(Offset);
        // Blocks follow one another downwards, so the first one below the repainted area ends the
        // walk.
        if (Bounds.top() > Area.bottom()) break;
        const QTextLayout* Layout = Block.layout();
        const QString Text = Block.text();
        for (int I = 0; I < Text.size(); ++I) {
            const QChar Mark = MarkOf(Text[I]);
            if (Mark.isNull()) continue;
            const QTextLine Line = Layout->lineForTextPosition(I);
            if (!Line.isValid()) continue;
            // The caret positions before and after the code give the cell's edges within its
            // wrapped line.
            const qreal Left = Line.cursorToX(I);
            const qreal Right = Line.cursorToX(I + 1);
            const QRectF Cell(Bounds.left() + Layout->position().x() + Left, Bounds.top() + Line.y(), Right - Left,
                              Line.height());
            Painter.fillRect(Cell, palette().text());
            Painter.setPen(palette().base().color());
            Painter.drawText(Cell, Qt::AlignCenter, QString(Mark));
        }
    }
}
