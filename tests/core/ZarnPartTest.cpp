#include "StandInOwner.h"
#include "TestCanvas.h"
#include "ZarnLines.h"

#include <gtest/gtest.h>

namespace Zarn {
namespace {

// A part in a line of a list, counting the reports that reach the list.
class PartFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Lines.SetOnChange([this](TObject*) { ++Reports; });
        Line = &Lines.AddLine();
        Part = &Line->AddPart();
        Reports = 0;
    }
    TStandInOwner Owner;
    TZarnLines Lines{&Owner};
    TZarnLine* Line = nullptr;
    TZarnPart* Part = nullptr;
    int Reports = 0;
};

TEST_F(PartFixture, NewPartIsAnEmptyVisiblePlaceholder) {
    EXPECT_EQ(Part->Kind(), pkNone);
    EXPECT_TRUE(Part->Visible());
    EXPECT_EQ(Part->FontColor(), clNone);
    EXPECT_EQ(Part->BackColor(), clNone);
    EXPECT_EQ(Part->Text(), "");
    EXPECT_EQ(Part->Link(), "");
    EXPECT_TRUE(Part->Style().Empty());
    EXPECT_EQ(Part->Image(), nullptr);
    EXPECT_FALSE(Part->IsUpdating());
}

TEST_F(PartFixture, SettersNotifyOnlyOnEffectiveChange) {
    Part->SetText("abc");
    Part->SetText("abc");
    EXPECT_EQ(Reports, 1);
    Part->SetLink("x");
    Part->SetText("abc");
    EXPECT_EQ(Part->Link(), "x") << "same text keeps the link";
    Part->SetText("abd");
    EXPECT_EQ(Part->Link(), "") << "new text drops the link";
    EXPECT_EQ(Reports, 3);
}

TEST_F(PartFixture, ColourSettersKeepTheOtherColour) {
    Part->SetFontColor(1);
    Part->SetBackColor(2);
    EXPECT_EQ(Reports, 2);
    EXPECT_EQ(Part->Kind(), pkColor);
    EXPECT_EQ(Part->FontColor(), 1u);
    EXPECT_EQ(Part->BackColor(), 2u);
    TTestBitmap Bitmap(4, 4);
    Part->SetImage(&Bitmap);
    Part->SetFontColor(3);
    EXPECT_EQ(Part->BackColor(), 2u) << "the earlier background survives the image";
}

TEST_F(PartFixture, FontColourOnATextPartClearsTextAndLink) {
    Part->SetText("abc");
    Part->SetLink("l");
    Part->SetFontColor(5);
    EXPECT_EQ(Part->Kind(), pkColor);
    EXPECT_EQ(Part->Text(), "");
    EXPECT_EQ(Part->Link(), "");
    EXPECT_EQ(Part->BackColor(), clNone);
}

TEST_F(PartFixture, ImageKeepsTextAndLinkButCountsNoCharacters) {
    Part->SetText("money");
    Part->SetLink("Ch-ching!");
    TTestBitmap Bitmap(19, 18);
    Part->SetImage(&Bitmap);
    EXPECT_EQ(Part->Kind(), pkImage);
    EXPECT_EQ(Part->Text(), "money");
    EXPECT_EQ(Part->Link(), "Ch-ching!");
    EXPECT_EQ(Part->TextLength(), 0);
    Part->RemoveLink("");
    EXPECT_EQ(Part->Kind(), pkImage);
    EXPECT_FALSE(Part->HasLink());
}

TEST_F(PartFixture, VisibleOnlyAppliesToTextAndImages) {
    Part->SetStyle({fsBold});
    Reports = 0;
    Part->SetVisible(false);
    EXPECT_TRUE(Part->Visible());
    EXPECT_EQ(Reports, 0);
    Part->SetText("a");
    Part->SetVisible(false);
    EXPECT_FALSE(Part->Visible());
}

TEST_F(PartFixture, RemoveLinkComparesWithoutLetterCase) {
    struct TRow { const char* Name; std::string Arg; bool Removed; } Rows[] = {
        {"same letters other case", "abc", true},
        {"other link", "xyz", false},
        {"empty removes any", "", true},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        Part->SetText("t");
        Part->SetLink("ABC");
        Part->RemoveLink(Row.Arg);
        EXPECT_EQ(Part->HasLink(), !Row.Removed);
        EXPECT_EQ(Part->Kind(), pkText);
    }
    Part->SetStyle({fsBold});
    Part->SetLink("s");
    Part->RemoveLink("S");
    EXPECT_EQ(Part->Kind(), pkNone) << "a linked style part becomes an empty placeholder";
}

TEST_F(PartFixture, LockHoldsReportsUntilTheLastRelease) {
    Part->SetUpdating(true);
    Part->SetText("a");
    Part->SetUpdating(true);
    Part->SetUpdating(false);
    EXPECT_EQ(Reports, 0);
    Part->SetUpdating(false);
    EXPECT_EQ(Reports, 1);
    Part->SetUpdating(false);
    EXPECT_EQ(Reports, 1) << "releasing an unlocked part sends nothing";
}

TEST_F(PartFixture, OnlyLinkedPartsTouchTheCursor) {
    Part->SetText("a");
    Part->MouseEnter();
    Part->MouseLeave();
    EXPECT_EQ(Owner.CursorWrites, 0);
    Part->SetLink("l");
    Part->MouseEnter();
    EXPECT_EQ(Owner.Cursor, crHandPoint);
    Part->MouseLeave();
    EXPECT_EQ(Owner.Cursor, crDefault);
}

} // namespace
} // namespace Zarn
