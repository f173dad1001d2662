/// \file
/// The ordered list of lines a control shows, with the line cap.
#pragma once

#include "SlotPool.h"
#include "ZarnLine.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Zarn {

class TZarnOwner;

/// The line cap. It is applied when a line reports a change, at MaxLines lines and above,
/// and an Add always ends with such a report: so a list holds at most MaxLines - 1 lines
/// (9,999) after an Add. AddLine alone never applies it.
inline constexpr int MaxLines = 10000;

class ZARNCORE_EXPORT TZarnLines : public TObject {
public:
    /// AMemo may be null: the defaults are then clWindowText on clWindow, no style.
    /// AMaxLines is the cap a line's change report applies; a value below 1 keeps MaxLines.
    explicit TZarnLines(TZarnOwner* AMemo, int AMaxLines = MaxLines);
    TZarnLines(const TZarnLines&) = delete;
    TZarnLines& operator=(const TZarnLines&) = delete;
    ~TZarnLines() override;

    TZarnOwner* Memo() const { return FMemo; }
    int Count() const { return static_cast<int>(FItems.size()); }
    /// Throws std::out_of_range for an index that names no line.
    TZarnLine& Items(int I) const;
    int LastIndex() const { return FItems.empty() ? 0 : Count() - 1; }
    int MaxCount() const { return FMaxLines; }

    TZarnLine& AddLine();
    /// The index of the new line; -1 when a handler of the list's change report deleted it
    /// before it was built.
    int Add(std::string_view S);
    void Delete(int I);
    void Clear();
    int TotalHeight() const;
    /// Lets the lines whose parts were made for reading alone, and which no pass shows, go
    /// back to their text: what ReadPart gave is gone. An Add and a Delete do this first;
    /// a line a pass stops showing lets its parts go at once.
    void ReleaseReadParts();

    void SetOnChange(TNotifyEvent Handler) { FOnChange = std::move(Handler); }

private:
    friend class TZarnLine; // Index, the change report and the parts' pool

    void LineChanged(TObject* Sender);
    void Changed();
    int IndexOf(const TZarnLine& Line) const;
    bool Holds(const TZarnLine* Line) const;

    // The lines' deleter: a line goes back to the pool of its list.
    struct TFreeLine {
        void operator()(TZarnLine* Line) const;
    };

    // Both before the lines, which give themselves and their parts back.
    TSlotPool FPartPool{sizeof(TZarnPart)};
    TSlotPool FLinePool{sizeof(TZarnLine), alignof(TZarnLine)};
    // The text of the parts of the line being parsed, gathered before it is packed with
    // them; room for the whole formatted text is reserved first, so it never moves.
    std::string FBuildText;
    const TZarnLine* FBuilding = nullptr; // the line FBuildText gathers for
    // Where the parses of the lines' sources start; a list sees few. None, at MaxStarts.
    static constexpr std::size_t MaxStarts = 4096;
    std::optional<std::uint32_t> StartIndex(const TParseStart& Start);
    std::vector<TParseStart> FStarts;
    // Lines whose parts were made from their source since the last ReleaseReadParts.
    std::vector<TZarnLine*> FMade;
    std::deque<std::unique_ptr<TZarnLine, TFreeLine>> FItems;
    TZarnLine::TDeathWatch* FWatches = nullptr; // innermost operation watching for a line's destruction
    TZarnOwner* FMemo;
    int FMaxLines;
    TNotifyEvent FOnChange;
};

} // namespace Zarn
