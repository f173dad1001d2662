// A host for the view without a toolkit: a scroll bar that keeps its value in range and
// reports each change as Qt's does, and a record of cursor, clipboard, links, timer
// and events, holds and hovered links.
#pragma once

#include "ZarnCopy.h"
#include "ZarnView.h"
#include "ZarnViewHost.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace Zarn {

class TFakeViewHost : public TViewHost {
public:
    TZarnView* View = nullptr; // told of bar changes once set

    int Width = 320;
    int Height = 200;
    bool BarShown = true;
    int BarWidth = 16;
    int Max = 0;
    int Value = 0;
    TCursor Cursor = crDefault;
    std::optional<std::string> Copied; // what the clipboard holds, none until written
    std::vector<std::string> Opened;
    std::vector<std::string> Events; // "change", "scroll", "link ...", "click"
    std::vector<bool> Following;       // each hold or release of stFollow as told
    std::vector<std::string> Hovered;  // each link entered, or "" for one left
    int AutoScrollMs = 0;            // 0 while stopped
    int Distance = 4;
    int Stale = 0;
    bool Holds = false; // the host has a picture of its own, painted when it asks
    bool Scrolls = false; // and it follows the content as it moves
    bool Later = false;   // and it paints the lines later, where the picture was painted
    std::vector<int> Moves; // each move of the content reported, in rows

    int ClientWidth() const override { return Width; }
    int ClientHeight() const override { return Height; }
    bool BarVisible() const override { return BarShown; }
    int BarLeft() const override { return Width - BarWidth; }
    int BarMax() const override { return Max; }
    void SetBarMax(int V) override {
        Max = std::max(0, V);
        SetBarValue(Value);
    }
    int BarValue() const override { return Value; }
    void SetBarValue(int V) override {
        V = std::clamp(V, 0, Max);
        if (V == Value) return;
        Value = V;
        if (View) View->BarChanged();
    }
    void SetCursor(TCursor C) override { Cursor = C; }
    TClipboard& Clipboard() override { return FClipboard; }
    void OpenLink(const std::string& Link) override { Opened.push_back(Link); }
    int DragDistance() const override { return Distance; }
    void StartAutoScroll(int Ms) override { AutoScrollMs = Ms; }
    void StopAutoScroll() override { AutoScrollMs = 0; }
    void BeginPicture() override {}
    void PictureStale() override { ++Stale; }
    bool HoldsPixels() const override { return Holds; }
    bool PaintsAreasLater() const override { return Later; }
    double PixelRatio() const override { return 1; }
    bool ScrollsPicture() const override { return Scrolls; }
    void ContentMoved(int Rows, const TRect&) override { Moves.push_back(Rows); }
    void Changed() override { Events.push_back("change"); }
    void ScrolledVert() override { Events.push_back("scroll " + std::to_string(Value)); }
    void LinkClicked(const std::string& Link) override { Events.push_back("link " + Link); }
    void Clicked() override { Events.push_back("click"); }
    void FollowingChanged(bool F) override { Following.push_back(F); }
    void LinkHovered(const std::string& Link) override { Hovered.push_back(Link); }

private:
    class TRecorder : public TClipboard {
    public:
        explicit TRecorder(TFakeViewHost& Host) : FHost(Host) {}
        void SetTextBuf(std::string_view Bytes) override { FHost.Copied = std::string(Bytes); }

    private:
        TFakeViewHost& FHost;
    };
    TRecorder FClipboard{*this};
};

} // namespace Zarn
