/// \file
/// The ordered list of lines a control shows, with the line cap.
#pragma once

#include "ZarnLine.h"

#include <deque>
#include <memory>
#include <string>

namespace Zarn {

class TZarnOwner;

inline constexpr int MaxLines = 10000;

/// The lines a control shows, at most MaxLines - 1 of them.
class ZARNCORE_EXPORT TZarnLines : public TObject {
public:
    /// AMemo may be null: the defaults are then clWindowText on clWindow, no style.
    explicit TZarnLines(TZarnOwner* AMemo);
    TZarnLines(const TZarnLines&) = delete;
    TZarnLines& operator=(const TZarnLines&) = delete;
    ~TZarnLines() override;

    TZarnOwner* Memo() const { return FMemo; }
    int Count() const { return static_cast<int>(FItems.size()); }
    /// Throws std::out_of_range for an index that names no line.
    TZarnLine& Items(int I) const;
    int LastIndex() const { return FItems.empty() ? 0 : Count() - 1; }

    TZarnLine& AddLine();
    int Add(std::string_view S);
    void Delete(int I);
    void Clear();
    int TotalHeight() const;

    void SetOnChange(TNotifyEvent Handler) { FOnChange = std::move(Handler); }

private:
    friend class TZarnLine; // Index and the change report

    void LineChanged(TObject* Sender);
    void Changed();
    int IndexOf(const TZarnLine& Line) const;

    std::deque<std::unique_ptr<TZarnLine>> FItems;
    TZarnOwner* FMemo;
    TNotifyEvent FOnChange;
};

} // namespace Zarn
