/// \file
/// The system clipboard behind the control's copy operations.
#pragma once

#include "ZarnCopy.h"

namespace Zarn {

class ZARNMEMO_EXPORT TQtClipboard : public TClipboard {
public:
    /// Places the text as shown (lone bytes as their Windows-1252 characters), and on
    /// the primary selection too where the desktop has one.
    void SetTextBuf(std::string_view Bytes) override;
    /// The primary selection alone, where the desktop has one.
    void SetSelectionText(std::string_view Bytes) override;
};

} // namespace Zarn
