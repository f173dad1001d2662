// The demo window: the text control above, a strip below with the input box for
// formatted text and the settings of the control, and the part menu.
#pragma once

#include "QtBitmap.h"
#include "ZarnThings.h"
#include "ui_MainForm.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QPushButton;

class TForm1 : public QWidget, public Ui::Form1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The part the part menu acts on; none once the content has changed since it opened.
    Zarn::TZarnPart* PopupPart() const { return FPopupPart; }

    // A menu caption that shows Text as it stands: "&" marks no accelerator, a tab no
    // shortcut column.
    static QString MenuCaption(QString Text);
    // Name="Value", with a value of more than MaxCaptionChars characters cut short.
    static QString PartCaption(const QString& Name, const std::string& Value);
    static constexpr int MaxCaptionChars = 60;
    // What the View menu turns on, as the form starts: a hanging indent of pixels (the
    // sample lines have no TAB to indent to) and tab stops every eight characters.
    static constexpr int DemoWrapIndent = 24;
    static constexpr int DemoTabWidth = 8;

    void FormCreate();
    // True when the key was a shortcut, Enter or a page key and has been used up.
    bool MircMemoKeyDown(int Key, Qt::KeyboardModifiers Shift);
    // Enter: the input as one new line, line breaks removed; the box emptied.
    void AppendInput();
    void ZarnMemo1LinkClick(const QString& Link);
    // A right press: the part menu for the part under the pointer, or the copy menu; with
    // the control's standard menu on, their items go into that one instead.
    void ZarnMemo1MouseDown(Qt::MouseButton Button);
    void AddPartItems(QMenu& Menu);
    void MenuTextClick();
    void MenuLinkClick();
    void RemLinkClick();
    void Visible1Click();
    void LHeightChange();
    void DAlignClick();
    void SImagesClick();
    void WWrapClick();
    void ZarnMemo1ScrollVert();
    void Copytoclipboard1Click();
    // The View menu: stFollow, or the plain stBottom and stNone the scroll handler picks.
    void ViewFollowClick(bool Checked);
    // The find bar: opened by Ctrl+F; Enter finds the next match, Shift+Enter the one
    // before, each going round the end of the log once; Esc closes it with the highlight.
    void FindOpenClick();
    void FindNext(bool Backward);
    // The "N new" button over the log's bottom edge while lines came out of view; a click
    // scrolls to the bottom.
    void ShowNewLines(int Count);
    QPushButton* NewLinesButton() const { return FNewLines; }
    // "3 of 17": the match shown among all of them in the log, or "Not found".
    void ShowFindCount();
    void CloseFind();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    // The window losing focus marks where the reader left off.
    void changeEvent(QEvent* Event) override;

private:
    void LoadBitmaps();
    void PlaceNewLines();
    // The colour chart beside the help, in the palette the control uses.
    void PaintColorChart();
    // The marker goes on the first line after FLeftOff once that line exists.
    void PlaceMarker();
    void ConnectHandlers();
    void ConnectViewMenu();
    void SyncSettings();
    // The edited value of a part's text or link; none on Cancel.
    std::optional<std::string> EditPartValue(const QString& Caption, const QString& Prompt, std::string Current);

    // An item of the View menu and the opt-in of the control it ticks.
    struct TViewOption {
        QAction* Item;
        std::function<bool()> IsOn;
        std::function<void(bool)> Turn;
    };
    std::vector<TViewOption> FViewOptions;

    Zarn::TQtBitmap FBmpBug;
    Zarn::TQtBitmap FBmpDollar;
    Zarn::TQtBitmap FBmpSmile;
    Zarn::TQtBitmap FBmpBeer;
    Zarn::TQtBitmap FBmpMail;
    // Borrowed from the control's lines. Cleared at every change of the content, so that
    // it never outlives its part; the menu opens only right after it was set.
    Zarn::TZarnPart* FPopupPart = nullptr;
    QPushButton* FNewLines = nullptr; // child of the log, owned by Qt
    int FLeftOff = -1; // the last line shown when the window lost focus, until marked
};
