/// \file
/// What the view asks of the toolkit that hosts it: the scroll bar, the cursor, the
/// clipboard, the shell, the picture the canvas paints on, a timer, and the events a
/// host publishes. The Qt control implements it; tests use a recording fake.
#pragma once

#include "ZarnTypes.h"

#include <string>

namespace Zarn {

class TClipboard;

class ZARNCORE_EXPORT TViewHost {
public:
    virtual ~TViewHost() = default;

    /// The client area, in the pixels every pass and pointer call uses.
    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;

    /// The vertical bar. Writing the maximum keeps the value inside 0 .. maximum; any
    /// change of the value, by a write or by the user, calls TZarnView::BarChanged at once.
    virtual bool BarVisible() const = 0;
    virtual int BarLeft() const = 0;
    virtual int BarMax() const = 0;
    virtual void SetBarMax(int Value) = 0;
    virtual int BarValue() const = 0;
    virtual void SetBarValue(int Value) = 0;

    virtual void SetCursor(TCursor Cursor) = 0;
    virtual TClipboard& Clipboard() = 0;
    /// The shell opens a link the control keeps for itself.
    virtual void OpenLink(const std::string& Link) = 0;
    /// How far a press must move before it becomes a drag (Manhattan length).
    virtual int DragDistance() const = 0;
    /// While started, calls TZarnView::AutoScrollStep every Ms milliseconds.
    virtual void StartAutoScroll(int Ms) = 0;
    virtual void StopAutoScroll() = 0;

    /// The outermost pass is about to begin: the host brings its picture to its size.
    virtual void BeginPicture() = 0;
    /// A pass ran: the picture must reach the screen at the next frame.
    virtual void PictureStale() = 0;
    /// Whether the host keeps a picture of its own and asks for it to be painted
    /// (TZarnView::PaintPicture) before it shows or hands it out, so that many passes
    /// between two frames cost one picture; any other is painted as each change settles.
    virtual bool HoldsPixels() const { return false; }
    /// Whether such a host keeps no pixels itself but paints the picture where it shows it,
    /// by TZarnView::PaintArea, only where PaintPicture painted: PaintPicture then fills
    /// the background of every area it would paint, which tells the host where, and paints
    /// no line.
    virtual bool PaintsAreasLater() const { return false; }
    /// The picture's pixels per client pixel.
    virtual double PixelRatio() const = 0;
    /// Whether the picture follows the content when it moves (ContentMoved), which lets
    /// the painter keep the lines it shows unchanged instead of painting them again.
    virtual bool ScrollsPicture() const = 0;
    /// The content shown moved down by Rows (up where negative) inside the content
    /// rectangle C; a host whose picture follows it moves C's pixels by as many rows.
    virtual void ContentMoved(int Rows, const TRect& C) = 0;

    /// Events of the control, fired after the view has done its part.
    virtual void Changed() = 0;
    virtual void ScrolledVert() = 0;
    virtual void LinkClicked(const std::string& Link) = 0;
    virtual void Clicked() = 0;
    /// Events a host may leave unheard: stFollow let the view go or took it again; the
    /// pointer entered a linked part (its link) or left one (empty).
    virtual void FollowingChanged(bool /*Following*/) {}
    virtual void LinkHovered(const std::string& /*Link*/) {}
};

} // namespace Zarn
