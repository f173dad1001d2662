// The Designer plugin as Designer uses it: loaded from its file, asked for its entry and
// for a control in design mode; and a form with the control compiled by uic.
#include "ui_MemoForm.h"

#include <QAccessible>
#include <QPluginLoader>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <gtest/gtest.h>


namespace {

// Gives null both when the library can't be loaded and when its root object lacks the interface,
// because qobject_cast passes null through. The caller keeps the loader so that it can print
// errorString.
QDesignerCustomWidgetInterface* LoadPlugin(QPluginLoader& Loader) {
    Loader.setFileName(QStringLiteral(ZARN_DESIGNER_PLUGIN));
    return qobject_cast<QDesignerCustomWidgetInterface*>(Loader.instance());
}

} // namespace

TEST(DesignerPlugin, OffersTheControlUnderDisplayWidgetsWithItsHeader) {
    QPluginLoader Loader;
    QDesignerCustomWidgetInterface* Plugin = LoadPlugin(Loader);
    ASSERT_NE(Plugin, nullptr) << Loader.errorString().toStdString();
    EXPECT_EQ(Plugin->name().toStdString(), "Zarn::TZarnMemo");
    EXPECT_EQ(Plugin->group().toStdString(), "Display Widgets");
    EXPECT_EQ(Plugin->includeFile().toStdString(), "ZarnMemo/ZarnThings.h");
    EXPECT_FALSE(Plugin->isContainer());
    // The class in the XML has to be the one name() gives, or Designer would place a different
    // widget from the one it lists.
    EXPECT_TRUE(Plugin->domXml().contains(QStringLiteral("class=\"Zarn::TZarnMemo\"")));
}

TEST(DesignerPlugin, CreatesTheControlInDesignModeWithItsCreditLineAndEditableProperties) {
    QPluginLoader Loader;
    QDesignerCustomWidgetInterface* Plugin = LoadPlugin(Loader);
    ASSERT_NE(Plugin, nullptr) << Loader.errorString().toStdString();
    // Parent of the created control, which it destroys when the test ends.
    QWidget Form;
    QWidget* Memo = Plugin->createWidget(&Form);
    ASSERT_NE(Memo, nullptr);
    // Compared by name, since the plugin carries its own copy of the class and a cast to this
    // program's copy could not be relied on.
    EXPECT_STREQ(Memo->metaObject()->className(), "Zarn::TZarnMemo");
    EXPECT_EQ(Memo->font().family().toStdString(), "FixedSys");
    EXPECT_FALSE(Memo->property("ParentFont").toBool());
    EXPECT_GT(Memo->property("LineHeight").toInt(), 0);

    // The credit line, read as a screen reader would (the plugin's own copy of the class).
    QAccessibleInterface* Access = QAccessible::queryAccessibleInterface(Memo);
    ASSERT_NE(Access, nullptr);
    EXPECT_TRUE(Access->text(QAccessible::Value).startsWith(QStringLiteral("TZarnMemo by ")))
        << Access->text(QAccessible::Value).toStdString();

    // What Designer's property editor writes.
    struct Row {
        const char* Name;
        QVariant Value;
    };
    const Row Rows[] = {
        {"LineHeight", 30},
        {"ScrollBarVert", false},
        {"KeepSelection", true},
        {"backgroundColor", QColor(10, 20, 30)},
        {"textColor", QColor(200, 100, 50)},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        // setProperty answers true only for a property the class declares. A misspelt name would
        // become a dynamic property, read back equal and still answer false, so both checks are
        // needed.
        EXPECT_TRUE(Memo->setProperty(R.Name, R.Value));
        EXPECT_EQ(Memo->property(R.Name), R.Value);
    }
    // The same background seen as a number with red in the lowest byte: 10, 20, 30 are 0x0A, 0x14,
    // 0x1E, which gives 0x1E140A.
    EXPECT_EQ(Memo->property("Color").toUInt(), 0x1E140Au);
    // The enum is written by the name of its value and read back as its number.
    EXPECT_TRUE(Memo->setProperty("StickText", QStringLiteral("stBottom")));
    EXPECT_EQ(Memo->property("StickText").toInt(), 2);
}

TEST(DesignerForm, UicBuildsTheFormWithTheControlAndItsStoredProperties) {
    QWidget Form;
    Ui::MemoForm Ui;
    Ui.setupUi(&Form);
    Zarn::TZarnMemo* Memo = Ui.memo;
    ASSERT_NE(Memo, nullptr);
    EXPECT_EQ(Memo->LineHeight(), 21);
    EXPECT_EQ(Memo->StickText(), Zarn::stBottom);
    EXPECT_EQ(Memo->DrawFlags(), (Zarn::TDrawFlags{Zarn::dfWordWrap, Zarn::dfAlignMiddle}));
    // Red is the lowest byte, so this is red 0xFF, green 0xFF, blue 0xE0, a light yellow.
    EXPECT_EQ(Memo->Color(), 0xE0FFFFu);
    EXPECT_TRUE(Memo->ModernCodes());
}
