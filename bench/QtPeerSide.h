// What the Qt benchmarks beside their peers share: a chat line as the HTML the peers that
// take rich text are given, a count of the frames a widget receives, the process's CPU,
// heap and resident memory, and showing a window before the first frame counts.
#pragma once

#include "IRCTags.h"
#include "ProcessMemory.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QWidget>
#include <QWindow>

#include <sys/resource.h>

#include <chrono>
#include <string>

namespace Zarn {

inline QString HtmlColor(TColor C) { return QColor(C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF).name(); }

// The same line as HTML: every text run in a span carrying the formatting in force.
inline QString ToHtml(const std::string& Line) {
    bool Bold = false, Underline = false;
    TColor Fore = clNone, Back = clNone;
    std::string Link;
    QString Html;
    std::string Rest = Line, Token;
    for (NextToken(Rest, Token); !Token.empty(); NextToken(Rest, Token)) {
        if (!StartsWithCode(Token)) {
            QString Style;
            if (Bold) Style += "font-weight:bold;";
            if (Underline) Style += "text-decoration:underline;";
            if (Fore != clNone) Style += "color:" + HtmlColor(Fore) + ";";
            if (Back != clNone) Style += "background-color:" + HtmlColor(Back) + ";";
            QString Run = QString::fromUtf8(Token.data(), qsizetype(Token.size())).toHtmlEscaped();
            if (!Link.empty()) Run = "<a href=\"" + QString::fromStdString(Link).toHtmlEscaped() + "\">" + Run + "</a>";
            Html += "<span style=\"" + Style + "\">" + Run + "</span>";
        } else if (Token[0] == ircBold) {
            Bold = !Bold;
        } else if (Token[0] == ircUnderline) {
            Underline = !Underline;
        } else if (Token[0] == ircColor) {
            int F = -1, B = -1;
            if (Token.size() > 1) ParseColorCode(Token, F, B);
            Fore = F >= 0 ? IRCColorOf(F, clNone) : clNone;
            if (B >= 0 || Token.size() == 1) Back = B >= 0 ? IRCColorOf(B, clNone) : clNone;
        } else if (Token[0] == ircReverse) {
            std::swap(Fore, Back);
        } else if (Token[0] == ircPlain) {
            Bold = Underline = false;
            Fore = Back = clNone;
        } else if (Token[0] == ircLinkStart) {
            const std::size_t End = Rest.find(ircLinkEnd);
            Link = StripCodes(Rest.substr(0, End == std::string::npos ? End : End + 1));
        } else if (Token[0] == ircLinkEnd) {
            Link.clear();
        }
    }
    return Html;
}

// Counts the paint events a widget receives: the frames that reached it.
class TPaintCounter : public QObject {
public:
    int Paints = 0;
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Paint) ++Paints;
        return QObject::eventFilter(Watched, Event);
    }
};

inline double ProcessCpuSeconds() {
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    const auto Seconds = [](const timeval& T) { return double(T.tv_sec) + double(T.tv_usec) / 1e6; };
    return Seconds(Usage.ru_utime) + Seconds(Usage.ru_stime);
}

// Waits until the window may be painted on, so the first frames are not lost.
inline void ShowAndExpose(QWidget& W) {
    W.show();
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while ((!W.windowHandle() || !W.windowHandle()->isExposed()) && std::chrono::steady_clock::now() < Deadline)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    QApplication::processEvents();
}

} // namespace Zarn
