/*
 * Answers Qt Designer's queries about the control with fixed strings and builds the live instance
 * shown on a form.
 */
#include "TZarnMemoPlugin.h"

#include "TZarnMemo.h"

#include <QIcon>

// Must equal the widget class in domXml(), which Designer matches against it.
QString TZarnMemoPlugin::name() const { return QStringLiteral("Zarn::TZarnMemo"); }

QString TZarnMemoPlugin::group() const { return QStringLiteral("Display Widgets"); }

QString TZarnMemoPlugin::toolTip() const { return QStringLiteral("Chat log with IRC formatting codes"); }

QString TZarnMemoPlugin::whatsThis() const {
    return QStringLiteral("A scrolling chat log: lines with IRC formatting codes, links, inline images, "
                          "drag-to-copy and stick-to-bottom.");
}

// Goes into the #include of code generated from a form, so it must resolve in the project using
// the control.
QString TZarnMemoPlugin::includeFile() const { return QStringLiteral("ZarnMemo/ZarnThings.h"); }

QIcon TZarnMemoPlugin::icon() const { return {}; }

QWidget* TZarnMemoPlugin::createWidget(QWidget* Parent) {
    auto* Memo = new Zarn::TZarnMemo(Parent);
    // Design mode: the face the form designer shows the control in; the credit line
    // that every new control starts with stays in sight.
    QFont Font = Memo->font();
    Font.setFamily(QStringLiteral("FixedSys"));
    // Font is a copy, so the family takes effect only here; its other attributes stay as they
    // were.
    Memo->setFont(Font);
    return Memo;
}

QString TZarnMemoPlugin::domXml() const {
    // A dropped control starts at 150 by 100 pixels.
    return QStringLiteral(R"(<ui language="c++" displayname="TZarnMemo">
 <widget class="Zarn::TZarnMemo" name="zarnMemo">
  <property name="geometry">
   <rect><x>0</x><y>0</y><width>150</width><height>100</height></rect>
  </property>
 </widget>
</ui>
)");
}
