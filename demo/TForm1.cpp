#include "TForm1.h"

#include "Utf8.h"

#include <QCursor>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>

#include <string_view>

using namespace Zarn;

namespace {

// The text as displayed, which need not convert back to the same bytes; EditPartValue allows for
// that.
QString Shown(const std::string& Value) { return QString::fromStdString(DisplayText(Value)); }

// Alignment items in the order of the radio group.
enum TAlignItem { aiTop = 0, aiMiddle = 1, aiBottom = 2 };

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    setupUi(this);
    // Top-level geometry from the window description is only a size; place it as stored.
    move(41, 98);
    // The form is a plain QWidget with no menu bar of its own, so the layout is given one to keep
    // above the contents.
    auto* MenuBar = new QMenuBar(this);
    MenuBar->addMenu(EditMenu);
    MenuBar->addMenu(ViewMenu);
    FormLayout->setMenuBar(MenuBar);
    // Added to the form as well, so that the action's shortcut works wherever in the window the
    // focus is.
    addAction(FindOpen);
    // With these ids, checkedId() and button() speak in TAlignItem values, which SyncSettings and
    // DAlignClick rely on.
    DAlignItems->setId(DAlignTop, aiTop);
    DAlignItems->setId(DAlignMiddle, aiMiddle);
    DAlignItems->setId(DAlignBottom, aiBottom);
    LoadBitmaps();
    // A child of the log, so it floats over the text and is deleted with it. It stays hidden until
    // ShowNewLines gets a count above zero, and it takes no focus, so a click on it leaves the
    // caret in the input box.
    FNewLines = new QPushButton(ZarnMemo1);
    FNewLines->setObjectName(QStringLiteral("NewLines"));
    FNewLines->setCursor(Qt::ArrowCursor);
    FNewLines->setFocusPolicy(Qt::NoFocus);
    FNewLines->hide();
    ConnectHandlers();
    FormCreate();
    // Typing goes to the input box from the start.
    MircMemo->setFocus(Qt::OtherFocusReason);
}

// Image parts borrow the form's bitmaps, so the control and its lines go first.
TForm1::~TForm1() { delete ZarnMemo1; }

// The pictures come from labels of the window description. FormCreate gives the sample parts
// pointers to these members, so the bitmaps must stay where they are for as long as the lines
// exist.
void TForm1::LoadBitmaps() {
    const auto Load = [](TQtBitmap& Bitmap, const QLabel* Holder) {
        Bitmap.SetImage(Holder->pixmap().toImage());
        Bitmap.SetTransparent(true);
    };
    Load(FBmpBug, ImgBug);
    Load(FBmpDollar, ImgDollar);
    Load(FBmpSmile, ImgSmile);
    Load(FBmpBeer, ImgBeer);
    Load(FBmpMail, ImgMail);
}

void TForm1::ConnectHandlers() {
    connect(ZarnMemo1, &TZarnMemo::linkClicked, this, &TForm1::ZarnMemo1LinkClick);
    connect(ZarnMemo1, &TZarnMemo::scrollVert, this, &TForm1::ZarnMemo1ScrollVert);
    connect(ZarnMemo1, &TZarnMemo::mousePressed, this,
            [this](Qt::MouseButton Button) { ZarnMemo1MouseDown(Button); });
    // A change to the log may remove the part a menu was opened for, so the pointer is dropped at
    // once. The menu handlers count on this when they test FPopupPart again after a dialog.
    connect(ZarnMemo1, &TZarnMemo::changed, this, [this] { FPopupPart = nullptr; });
    connect(ZarnMemo1, &TZarnMemo::unseenChanged, this, &TForm1::ShowNewLines);
    connect(FNewLines, &QPushButton::clicked, ZarnMemo1, &TZarnMemo::scrollToBottom);
    // A marker may be waiting for the next line to arrive, so each change gives PlaceMarker
    // another try.
    connect(ZarnMemo1, &TZarnMemo::changed, this, &TForm1::PlaceMarker);
    // The filter watches for resizes of the log, which move the new-lines button.
    ZarnMemo1->installEventFilter(this);
    connect(ZarnMemo1, &TZarnMemo::contextMenuShowing, this, [this](QMenu* Menu) { AddPartItems(*Menu); });
    MircMemo->installEventFilter(this);
    GroupBox1->installEventFilter(this);
    // Without keyboard tracking the box reports a value when editing ends, not per key.
    connect(LHeight, &QSpinBox::valueChanged, this, &TForm1::LHeightChange);
    // Switching the radio group signals twice, once for the button going off and once for the one
    // coming on; only the second is acted on.
    connect(DAlignItems, &QButtonGroup::idToggled, this, [this](int, bool Checked) {
        if (Checked) DAlignClick();
    });
    connect(SImages, &QCheckBox::toggled, this, &TForm1::SImagesClick);
    connect(WWrap, &QCheckBox::toggled, this, &TForm1::WWrapClick);
    connect(MenuText, &QAction::triggered, this, &TForm1::MenuTextClick);
    connect(MenuLink, &QAction::triggered, this, &TForm1::MenuLinkClick);
    connect(RemLink, &QAction::triggered, this, &TForm1::RemLinkClick);
    connect(Visible1, &QAction::triggered, this, &TForm1::Visible1Click);
    connect(Copytoclipboard1, &QAction::triggered, this, &TForm1::Copytoclipboard1Click);
    connect(FindOpen, &QAction::triggered, this, &TForm1::FindOpenClick);
    // Lines arriving and going change the count while the bar shows it.
    connect(ZarnMemo1, &TZarnMemo::matchCountChanged, this, &TForm1::ShowFindCount);
    FindText->installEventFilter(this);
    ConnectViewMenu();
}

// Each entry joins a menu action, a function that reads the option and one that sets it.
// SyncSettings uses the reader and the toggled signal runs the setter, so a new option needs just
// one more entry here.
void TForm1::ConnectViewMenu() {
    TZarnMemo* Memo = ZarnMemo1;
    // Each opt-in of the control, in the order of the menu.
    FViewOptions = {
        {ViewFollow, [Memo] { return Memo->StickText() == stFollow; }, [this](bool On) { ViewFollowClick(On); }},
        {ViewDetectLinks, [Memo] { return Memo->DetectLinks(); }, [Memo](bool On) { Memo->SetDetectLinks(On); }},
        {ViewWordBreak, [Memo] { return Memo->DrawFlags().Contains(dfWordBreak); },
         [Memo](bool On) { Memo->SetDrawFlags(On ? Memo->DrawFlags() + dfWordBreak : Memo->DrawFlags() - dfWordBreak); }},
        {ViewLinkToolTips, [Memo] { return Memo->LinkToolTips(); }, [Memo](bool On) { Memo->SetLinkToolTips(On); }},
        {ViewKeepSelection, [Memo] { return Memo->KeepSelection(); }, [Memo](bool On) { Memo->SetKeepSelection(On); }},
        {ViewModernCodes, [Memo] { return Memo->ModernCodes(); }, [Memo](bool On) { Memo->SetModernCodes(On); }},
        {ViewPrimaryOnly, [Memo] { return Memo->CopyOnSelect() == TCopyOnSelect::PrimaryOnly; },
         [Memo](bool On) { Memo->SetCopyOnSelect(On ? TCopyOnSelect::PrimaryOnly : TCopyOnSelect::Both); }},
        {ViewStandardPalette, [Memo] { return Memo->StandardPalette(); },
         [this](bool On) {
             // The chart shows the colours of the palette in use, so it is drawn again after the
             // switch.
             ZarnMemo1->SetStandardPalette(On);
             PaintColorChart();
         }},
        {ViewAllMatches, [Memo] { return Memo->HighlightAllMatches(); },
         [Memo](bool On) { Memo->SetHighlightAllMatches(On); }},
        {ViewLinkUnderline, [Memo] { return Memo->LinkStyle() == TLinkStyle::Underlined; },
         [Memo](bool On) { Memo->SetLinkStyle(On ? TLinkStyle::Underlined : TLinkStyle::Plain); }},
        {ViewStandardMenu, [Memo] { return Memo->StandardContextMenu(); },
         [Memo](bool On) { Memo->SetStandardContextMenu(On); }},
        {ViewWrapIndent, [Memo] { return Memo->WrapIndent() != 0; },
         [Memo](bool On) { Memo->SetWrapIndent(On ? DemoWrapIndent : 0); }},
        {ViewTabStops, [Memo] { return Memo->TabWidth() != 0; },
         [Memo](bool On) { Memo->SetTabWidth(On ? DemoTabWidth : 0); }},
    };
    // Connected before SyncSettings first sets the check marks, so a mark that changes there also
    // runs its setter, with the value just read from the control.
    for (const TViewOption& Option : FViewOptions) connect(Option.Item, &QAction::toggled, this, Option.Turn);
}

void TForm1::FormCreate() {
    TZarnLines& Lines = ZarnMemo1->Lines();
    const std::string MailLink(CreditLink);
    Lines.Clear();

    TZarnLine& Line1 = Lines.AddLine();
    Line1.SetFormattedText(std::string("This component is") + ircColor + "4 free" + ircColor +
                           ", so you don't have to pay any ");
    TZarnPart& Money = Line1.AddPart();
    Money.SetText("money");
    Money.SetImage(&FBmpDollar);
    Money.SetLink("Ch-ching!");
    Line1.AddPart().SetText(".");

    TZarnLine& Line2 = Lines.AddLine();
    Line2.SetFormattedText(std::string("Use it ") + ircBold + "any" + ircBold + " way you desire ");
    TZarnPart& Smile = Line2.AddPart();
    Smile.SetText(":)");
    Smile.SetImage(&FBmpSmile);
    Line2.AddPart().SetText(", just don't eat it.");

    TZarnLine& Line3 = Lines.AddLine();
    Line3.SetPlainText("If you found a ");
    TZarnPart& Bug = Line3.AddPart();
    Bug.SetText("bug");
    Bug.SetImage(&FBmpBug);
    Bug.SetLink("i'm a little buggy");
    Line3.AddPart().SetText(" or you wanna buy me a ");
    TZarnPart& Beer = Line3.AddPart();
    Beer.SetText("beer");
    Beer.SetImage(&FBmpBeer);
    Beer.SetLink("beer :)");
    Line3.AddPart().SetText(" or you have an idea, please ");
    Line3.AddPart().SetFontColor(clBlue);
    Line3.AddPart().SetStyle({fsUnderline});
    TZarnPart& MailMe = Line3.AddPart();
    MailMe.SetText("mail me ");
    MailMe.SetLink(MailLink);
    TZarnPart& MailBox = Line3.AddPart();
    MailBox.SetImage(&FBmpMail);
    MailBox.SetLink(MailLink);
    Line3.AddPart().SetFontColor(clBlack);
    Line3.AddPart().SetStyle({});
    Line3.AddPart().SetText(".");

    TZarnLine& Line4 = Lines.AddLine();
    Line4.AddPart().SetText("See ");
    TZarnPart& ReadMe = Line4.AddPart();
    ReadMe.SetText("ZarnMemo.Txt");
    ReadMe.SetLink("Read this file for detailed description.");
    Line4.AddPart().SetText(" for details. Also try left and right clicking in the memo.");

    // Text in other scripts, shaped and in the order it reads: a line that starts in
    // Hebrew reads from the right.
    Lines.Add("Hello: \u05E9\u05DC\u05D5\u05DD \u00B7 \u0645\u0631\u062D\u0628\u0627 \u00B7 "
              "\u0928\u092E\u0938\u094D\u0924\u0947 \u00B7 \u0BB5\u0BA3\u0B95\u0BCD\u0B95\u0BAE\u0BCD \u00B7 "
              "\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35 \u00B7 \u4F60\u597D \u00B7 Xin ch\u00E0o "
              "\U0001F44B\U0001F3FD \U0001F469\u200D\U0001F4BB \U0001F1E9\U0001F1EA");
    // Colour and style codes cut it into parts without changing the order it reads in,
    // even inside the English phrase.
    Lines.Add("\u05E9\u05DC\u05D5\u05DD! \u05D6\u05D5 \x03" "2\u05E9\u05D5\u05E8\u05D4\x03 \u05DE\u05D9\u05DE\u05D9\u05DF "
              "\u05DC\u05E9\u05DE\u05D0\u05DC, with 3 \x02" "English words\x02.");

    SyncSettings();
    PaintColorChart();
}

void TForm1::PaintColorChart() {
    // The numbers 0 to 15 in two rows of eight, each on a swatch of the colour the control
    // gives it, under a title bar.
    constexpr int Columns = 8;
    constexpr int Swatch = 22;
    constexpr int Title = 18;
    const TPalette Palette = ZarnMemo1->StandardPalette() ? TPalette::Standard : TPalette::Classic;
    // With these constants the chart is 8 * 22 + 3 = 179 pixels wide and 18 + 55 + 2 = 75 high.
    QPixmap Chart(Columns * Swatch + 3, Title + 2 * Swatch * 5 / 4 + 2);
    Chart.fill(palette().color(QPalette::Window));
    QPainter Painter(&Chart);
    Painter.fillRect(QRect(0, 0, Chart.width(), Title), palette().color(QPalette::Highlight));
    Painter.setPen(palette().color(QPalette::HighlightedText));
    Painter.drawText(QRect(0, 0, Chart.width(), Title), Qt::AlignCenter, QStringLiteral("Colour index (Ctrl+K)"));
    for (int I = 0; I < 2 * Columns; ++I) {
        const TColor C = IRCColorOf(I, clBlack, Palette);
        // The lowest byte of a TColor is red, then come green and blue: 0x0000FF is pure red.
        const QColor Colour(int(C & 0xFF), int(C >> 8 & 0xFF), int(C >> 16 & 0xFF));
        // The products run left to right in whole numbers. Number 10 falls in column 2 of the
        // second row: x is 1 + 2 * 22 = 45, y is 18 + 1 + 27 = 46, and the box is 20 by 25, which
        // leaves a gap of two pixels to its neighbours.
        const QRect Box(1 + I % Columns * Swatch, Title + 1 + I / Columns * Swatch * 5 / 4, Swatch - 2, Swatch * 5 / 4 - 2);
        Painter.fillRect(Box, Colour);
        // Black digits on light swatches and white on dark ones, so that the number can be read on
        // either.
        Painter.setPen(Colour.lightness() > 128 ? Qt::black : Qt::white);
        Painter.drawText(Box, Qt::AlignCenter, QString::number(I));
    }
    // The painter must be finished with the pixmap before the label takes it.
    Painter.end();
    Image1->setPixmap(Chart);
}

// The settings controls show what the control holds; their handlers write the same
// values back, which the control's setters ignore.
void TForm1::SyncSettings() {
    // One copy serves for the whole method: setting the controls below runs handlers that take
    // flags off and put them back, and reading the flags afresh in between would depend on that.
    const TDrawFlags Flags = ZarnMemo1->DrawFlags();
    LHeight->setValue(ZarnMemo1->LineHeight());
    // Bottom wins if both alignment flags are set, and top stands for neither.
    const int Item = Flags.Contains(dfAlignBottom) ? aiBottom : Flags.Contains(dfAlignMiddle) ? aiMiddle : aiTop;
    DAlignItems->button(Item)->setChecked(true);
    SImages->setChecked(Flags.Contains(dfStretchImages));
    WWrap->setChecked(Flags.Contains(dfWordWrap));
    for (const TViewOption& Option : FViewOptions) Option.Item->setChecked(Option.IsOn());
}

// Returns true when the key has been dealt with, in which case eventFilter keeps it from the input
// box. False lets the box handle it as usual, as with plain letters or Ctrl+C.
bool TForm1::MircMemoKeyDown(int Key, Qt::KeyboardModifiers Shift) {
    switch (Key) {
    // On the press, so that the Enter which closes a dialog appends nothing on its release.
    case Qt::Key_Return:
    case Qt::Key_Enter: AppendInput(); return true;
    // The input box has one line to page through: the keys page the log.
    case Qt::Key_PageUp: ZarnMemo1->scrollPageUp(); return true;
    case Qt::Key_PageDown: ZarnMemo1->scrollPageDown(); return true;
    default: break;
    }
    // Only Ctrl is tested, so a code is inserted with Shift held as well.
    if (!(Shift & Qt::ControlModifier)) return false;
    QString Codes;
    switch (Key) {
    case Qt::Key_B: Codes = QChar(ircBold); break;
    case Qt::Key_K: Codes = QChar(ircColor); break;
    case Qt::Key_U: Codes = QChar(ircUnderline); break;
    case Qt::Key_O: Codes = QChar(ircPlain); break;
    case Qt::Key_R: Codes = QChar(ircReverse); break;
    case Qt::Key_L: Codes = QString(QChar(ircLinkStart)) + QChar(ircLinkEnd); break;
    case Qt::Key_I: Codes = QChar(ircItalic); break;
    case Qt::Key_S: Codes = QChar(ircStrikeOut); break;
    case Qt::Key_M: Codes = QChar(ircMonospace); break;
    case Qt::Key_H: Codes = QChar(ircHexColor); break;
    default: return false;
    }
    // This is a copy of the box's cursor. Inserting through it changes the document, replacing a
    // selection if there is one, but the caret's step back between the two link codes takes effect
    // only with setTextCursor below.
    QTextCursor Cursor = MircMemo->textCursor();
    Cursor.insertText(Codes);
    // A link's text goes between its two codes.
    if (Key == Qt::Key_L) Cursor.movePosition(QTextCursor::PreviousCharacter);
    MircMemo->setTextCursor(Cursor);
    return true;
}

void TForm1::AppendInput() {
    // The raw text keeps every character as typed; the plain-text view would turn
    // no-break spaces into spaces.
    QString Text = MircMemo->document()->toRawText();
    // Raw text parts its paragraphs with U+2029, and pasted text may bring other breaks. With all
    // four kinds removed, "ab" and "cd" on two lines go to the log as the single line "abcd".
    Text.remove(u'\n');
    Text.remove(u'\r');
    Text.remove(QChar::LineSeparator);
    Text.remove(QChar::ParagraphSeparator);
    const QByteArray Utf8 = Text.toUtf8();
    // The view points into Utf8, which must therefore live until Add returns. Empty input is
    // passed on too.
    ZarnMemo1->Lines().Add(std::string_view(Utf8.constData(), static_cast<std::size_t>(Utf8.size())));
    MircMemo->clear();
}

void TForm1::ZarnMemo1LinkClick(const QString& Link) {
    QMessageBox Box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), Link, QMessageBox::Ok, this);
    // Link text can come from whatever was typed, so it is shown literally; otherwise the box
    // might take it for rich text and interpret its markup.
    Box.setTextFormat(Qt::PlainText);
    Box.exec();
    MircMemo->setFocus(Qt::OtherFocusReason);
}

// Runs on the press, before a menu opens, and notes the part under the pointer. Outside the parts
// FPopupPart becomes null, and PopupMenu2 is used in place of PopupMenu1.
void TForm1::ZarnMemo1MouseDown(Qt::MouseButton Button) {
    if (Button != Qt::RightButton) return;
    FPopupPart = ZarnMemo1->HoverPart();
    if (FPopupPart) {
        // The items are brought up to date here, since both the form's own menu and the control's
        // menu show these same actions.
        Visible1->setChecked(FPopupPart->Visible());
        MenuText->setText(PartCaption(QStringLiteral("Text"), FPopupPart->Text()));
        MenuLink->setText(PartCaption(QStringLiteral("Link"), FPopupPart->Link()));
        RemLink->setEnabled(FPopupPart->HasLink());
    }
    // The control's own menu opens instead, with these items added (AddPartItems).
    if (ZarnMemo1->StandardContextMenu()) return;
    (FPopupPart ? PopupMenu1 : PopupMenu2)->popup(QCursor::pos());
}

// Relies on ZarnMemo1MouseDown having set FPopupPart for this click. The actions are shared with
// the popup menu and not copied, so their handlers and check marks work in either place.
void TForm1::AddPartItems(QMenu& Menu) {
    Menu.addSeparator();
    Menu.addActions((FPopupPart ? PopupMenu1 : PopupMenu2)->actions());
}

// A single ampersand in a menu item marks its access key, and a tab starts the shortcut column.
// "R&D" therefore becomes "R&&D", which shows as typed.
QString TForm1::MenuCaption(QString Text) {
    Text.replace(u'&', QStringLiteral("&&"));
    Text.replace(u'\t', u' ');
    return Text;
}

// Cuts the value before MenuCaption doubles the ampersands, so the doubling neither uses up the
// limit nor gets split by it.
QString TForm1::PartCaption(const QString& Name, const std::string& Value) {
    QString Text = Shown(Value);
    // Count characters, not UTF-16 units: a surrogate pair is one character.
    qsizetype End = 0;
    // End moves two units over a surrogate pair and one over anything else. If the limit were 3,
    // "ab" followed by an emoji and "cd" would give End 1, 2 and 4, so the emoji stays whole and
    // an ellipsis replaces "cd".
    for (int Chars = 0; End < Text.size() && Chars < MaxCaptionChars; ++Chars)
        End += Text[End].isHighSurrogate() && End + 1 < Text.size() ? 2 : 1;
    if (End < Text.size()) Text = Text.left(End) + QChar(0x2026);
    return MenuCaption(Name + QStringLiteral("=\"") + Text + u'"');
}

// Gives nothing back when the dialog is cancelled, while an emptied field accepted with OK gives
// an empty string. Current is taken by value, since the part it came from may disappear while the
// dialog is open.
std::optional<std::string> TForm1::EditPartValue(const QString& Caption, const QString& Prompt, std::string Current) {
    const QString Start = Shown(Current);
    bool Ok = false;
    const QString Edited = QInputDialog::getText(this, Caption, Prompt, QLineEdit::Normal, Start, &Ok);
    MircMemo->setFocus(Qt::OtherFocusReason);
    if (!Ok) return std::nullopt;
    // Unchanged, the value stays byte for byte what it was, lone bytes included.
    if (Edited == Start) return Current;
    return Edited.toStdString();
}

void TForm1::MenuTextClick() {
    if (!FPopupPart) return;
    // Both arguments are copied or built before the dialog starts, so nothing in the call reads
    // the part while other events are handled.
    const auto Edited = EditPartValue(QStringLiteral("Edit text"), QStringLiteral("Change the text of the part:"),
                                      FPopupPart->Text());
    // The dialog runs its own loop; the part is used only if nothing changed meanwhile.
    if (Edited && FPopupPart) FPopupPart->SetText(*Edited);
}

void TForm1::MenuLinkClick() {
    if (!FPopupPart) return;
    const auto Edited = EditPartValue(QStringLiteral("Edit link"), QStringLiteral("Change the link of the part:"),
                                      FPopupPart->Link());
    // Tested again for the same reason as in MenuTextClick: a change to the log during the dialog
    // clears the pointer.
    if (Edited && FPopupPart) FPopupPart->SetLink(*Edited);
}

void TForm1::RemLinkClick() {
    if (!FPopupPart) return;
    // A copy: the part drops the very string it is handed.
    const std::string Link = FPopupPart->Link();
    FPopupPart->RemoveLink(Link);
}

void TForm1::Visible1Click() {
    // The new state is worked out from the part itself and not from the menu item's check mark.
    if (FPopupPart) FPopupPart->SetVisible(!FPopupPart->Visible());
}

void TForm1::LHeightChange() {
    ZarnMemo1->SetLineHeight(LHeight->value());
    // Reads back what the control kept. If that differs from the value entered, the box changes
    // and this handler runs once more with the kept value.
    LHeight->setValue(ZarnMemo1->LineHeight());
}

void TForm1::DAlignClick() {
    // Both flags go first, so that at most one of them is set afterwards; for the top position
    // nothing is added.
    ZarnMemo1->SetDrawFlags(ZarnMemo1->DrawFlags() - dfAlignMiddle - dfAlignBottom);
    const int Item = DAlignItems->checkedId();
    if (Item == aiMiddle)
        ZarnMemo1->SetDrawFlags(ZarnMemo1->DrawFlags() + dfAlignMiddle);
    else if (Item == aiBottom)
        ZarnMemo1->SetDrawFlags(ZarnMemo1->DrawFlags() + dfAlignBottom);
    ZarnMemo1->Paint();
}

void TForm1::SImagesClick() {
    // Cleared in either case and set again only if the box is checked, so the flag ends up
    // matching the box whatever it was before.
    ZarnMemo1->SetDrawFlags(ZarnMemo1->DrawFlags() - dfStretchImages);
    if (SImages->isChecked()) ZarnMemo1->SetDrawFlags(ZarnMemo1->DrawFlags() + dfStretchImages);
    ZarnMemo1->Paint();
}

void TForm1::WWrapClick() {
    ZarnMemo1->SetDrawFlags(ZarnMemo1->DrawFlags() - dfWordWrap);
    if (WWrap->isChecked()) ZarnMemo1->SetDrawFlags(ZarnMemo1->DrawFlags() + dfWordWrap);
    ZarnMemo1->Paint();
}

void TForm1::ZarnMemo1ScrollVert() {
    // stFollow holds and lets go of the bottom by itself.
    if (ZarnMemo1->StickText() == Zarn::stFollow) return;
    // Scrolling to the very end makes the log stick there, and moving away lets it go: with a
    // maximum of 500, a value of 500 gives stBottom and 499 gives stNone. Without this, new lines
    // would pull a reader of older text back down.
    const QScrollBar* Bar = ZarnMemo1->VertScrollBar();
    ZarnMemo1->SetStickText(Bar->value() == Bar->maximum() ? Zarn::stBottom : Zarn::stNone);
}

void TForm1::ShowNewLines(int Count) {
    FNewLines->setVisible(Count > 0);
    if (Count == 0) return;
    FNewLines->setText(QStringLiteral("%1 new \u2193").arg(Count));
    // The button must take the width of its new caption before PlaceNewLines centres it by that
    // width.
    FNewLines->adjustSize();
    PlaceNewLines();
}

void TForm1::PlaceNewLines() {
    // Centred over the log's bottom edge, clear of its scroll bar.
    const int Content = ZarnMemo1->width() - ZarnMemo1->VertScrollBar()->width();
    // For a content width of 600 and a button of 80 by 24 in a log 400 high, the corner lands at
    // (260, 370), which leaves six pixels below the button.
    FNewLines->move((Content - FNewLines->width()) / 2, ZarnMemo1->height() - FNewLines->height() - 6);
}

void TForm1::changeEvent(QEvent* Event) {
    QWidget::changeEvent(Event);
    // Where the reader left off: the first line after the last one shown, once it comes.
    if (Event->type() == QEvent::ActivationChange && !isActiveWindow()) {
        // Activation changes are reported both ways; the test above lets through only the loss.
        // The line is remembered even if it is the last one and nothing follows it yet.
        FLeftOff = ZarnMemo1->LastShownLine();
        // When the log is scrolled up there are already lines below the last one shown, and the
        // marker can be placed right away.
        PlaceMarker();
    }
}

void TForm1::PlaceMarker() {
    if (FLeftOff < 0 || FLeftOff + 1 >= ZarnMemo1->Lines().Count()) return;
    ZarnMemo1->SetMarkerLine(FLeftOff + 1);
    // Used up, so that further lines do not move the marker until the window loses activation
    // again.
    FLeftOff = -1;
}

void TForm1::Copytoclipboard1Click() { ZarnMemo1->CopyAll(); }

void TForm1::ViewFollowClick(bool Checked) {
    if (Checked) {
        ZarnMemo1->SetStickText(Zarn::stFollow);
        return;
    }
    // Back to the plain switch, from where the bar stands: stBottom at its end only.
    const QScrollBar* Bar = ZarnMemo1->VertScrollBar();
    // Needed here because ZarnMemo1ScrollVert does nothing under stFollow, and the next scroll may
    // be long in coming.
    ZarnMemo1->SetStickText(Bar->value() == Bar->maximum() ? Zarn::stBottom : Zarn::stNone);
}

void TForm1::FindOpenClick() {
    FindBar->show();
    FindText->setFocus(Qt::ShortcutFocusReason);
    // Text left from the last search is selected, so typing replaces it and Enter searches for it
    // again.
    FindText->selectAll();
}

// Looks for the next match in the given direction and wraps round once if there is none before the
// end of the log.
void TForm1::FindNext(bool Backward) {
    TZarnMemo& Memo = *ZarnMemo1;
    const QString Text = FindText->text();
    const TZarnMemo::FindFlags Flags = Backward ? TZarnMemo::FindBackward : TZarnMemo::FindFlags();
    // On from the match shown; without one, from what the view shows: its first line
    // going forward, past its last line going back.
    TPartPos From = Backward ? TPartPos{Memo.LastShownLine() + 1, 0, 0} : TPartPos{Memo.FirstShownLine(), 0, 0};
    if (const std::optional<TFindMatch> Shown = Memo.FindMatch()) From = Shown->First;
    std::optional<TPartPos> Found = Memo.Find(Text, From, Flags);
    // The second try starts beyond the opposite end: at the line number after the last one when
    // going back, at line -1 when going forward, so that the first and last lines are covered too.
    if (!Found) Found = Memo.Find(Text, Backward ? TPartPos{Memo.Lines().Count(), 0, 0} : TPartPos{-1, 0, 0}, Flags);
    ShowFindCount();
}

void TForm1::ShowFindCount() {
    const TZarnMemo& Memo = *ZarnMemo1;
    // Count changes are signalled whether or not the bar is open, so a hidden bar or an empty
    // search text leaves the status blank instead of "Not found".
    if (!FindBar->isVisible() || FindText->text().isEmpty())
        FindStatus->clear();
    else if (Memo.matchCount() == 0)
        FindStatus->setText(QStringLiteral("Not found"));
    else
        FindStatus->setText(QStringLiteral("%1 of %2").arg(Memo.matchIndex()).arg(Memo.matchCount()));
}

void TForm1::CloseFind() {
    ZarnMemo1->ClearFind();
    // Follows ClearFind, because a count change signalled from there would still find the bar
    // visible and could write a status of its own.
    FindStatus->clear();
    FindBar->hide();
    MircMemo->setFocus(Qt::OtherFocusReason);
}

// Returning true ends the event here, and the watched widget does not see it. Resizes are acted on
// and then passed to the base class, so the widgets still handle them themselves.
bool TForm1::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == MircMemo) {
        if (Event->type() == QEvent::KeyPress) {
            const auto* Key = static_cast<QKeyEvent*>(Event);
            return MircMemoKeyDown(Key->key(), Key->modifiers());
        }
    } else if (Watched == FindText && Event->type() == QEvent::KeyPress) {
        const auto* Key = static_cast<QKeyEvent*>(Event);
        if (Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter) {
            // Enter searches forward and Shift+Enter backward.
            FindNext(Key->modifiers() & Qt::ShiftModifier);
            return true;
        }
        if (Key->key() == Qt::Key_Escape) {
            CloseFind();
            return true;
        }
    } else if (Watched == ZarnMemo1 && Event->type() == QEvent::Resize) {
        PlaceNewLines();
    } else if (Watched == GroupBox1 && Event->type() == QEvent::Resize) {
        // The input box keeps to the bottom of the strip, two pixels in from its edges.
        MircMemo->setGeometry(2, GroupBox1->height() - 27, GroupBox1->width() - 4, 25);
    }
    return QWidget::eventFilter(Watched, Event);
}
