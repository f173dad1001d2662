// A view on the deterministic canvas, its content ten rows of 20 pixels high, with
// numbered lines to fill it.
#pragma once

#include "FakeViewHost.h"
#include "TestCanvas.h"
#include "ZarnLines.h"
#include "ZarnView.h"

#include <gtest/gtest.h>

#include <string>

namespace Zarn::Testing {

class TenRowView : public ::testing::Test {
protected:
    static constexpr int Advance = 8;
    static constexpr int TextHigh = 13;

    void SetUp() override {
        Host.View = &View;
        ASSERT_EQ(Canvas.TextWidth("a"), Advance) << "the deterministic canvas's premise";
        Host.Height = 212; // a content height of 200: ten rows of 20
        View.SetLineHeight(20);
    }
    // Lines Prefix + From .. Prefix + (From + Count - 1), each added on its own; the
    // canvas keeps only what the last of them painted.
    void AddNumbered(const std::string& Prefix, int From, int Count) {
        for (int I = From; I < From + Count; ++I) {
            View.Lines().Add(Prefix + std::to_string(I));
            Canvas.Ops.clear();
        }
    }

    TFakeViewHost Host;
    TTestCanvas Canvas{Advance, TextHigh};
    TZarnView View{Host, Canvas};
};

} // namespace Zarn::Testing
