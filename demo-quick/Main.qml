// A chat window around the item: the log with its scroll bar, a follow switch and a
// find field above it, and an input field below, whose shortcuts insert formatting codes.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import ZarnMemo

ApplicationWindow {
    id: window
    width: 720
    height: 420
    visible: true
    title: "ZarnMemo in QML"

    // The input shows each code as its control picture (U+2400 + code); Enter turns
    // the pictures back into the codes.
    function mark(code) { return String.fromCharCode(0x2400 + code) }
    function codes(text) {
        return text.replace(/[\u2400-\u241f]/g, c => String.fromCharCode(c.charCodeAt(0) - 0x2400))
    }
    function insert(code) { input.insert(input.cursorPosition, mark(code)) }
    function send() {
        if (input.text.length === 0) return
        log.append("<you> " + codes(input.text))
        input.clear()
    }

    header: ToolBar {
        RowLayout {
            anchors.fill: parent
            Switch {
                id: followSwitch
                text: "Follow"
                checked: log.follow
                onToggled: log.follow = checked
            }
            Label { text: log.following ? "at the bottom" : "scrolled up" }
            Item { Layout.fillWidth: true }
            Label { text: "Find" }
            TextField {
                id: findField
                Layout.preferredWidth: 200
                placeholderText: "Enter: next, Shift+Enter: back"
                onTextChanged: if (text.length === 0) log.clearFind()
                Keys.onReturnPressed: event => {
                    found.text = log.find(text, (event.modifiers & Qt.ShiftModifier) !== 0) ? "" : "not found"
                }
                Keys.onEscapePressed: { text = ""; log.clearFind(); input.forceActiveFocus() }
            }
            Label { id: found; color: "firebrick" }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 6
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            ZarnMemoItem {
                id: log
                Layout.fillWidth: true
                Layout.fillHeight: true
                follow: true
                keepSelection: true
                detectLinks: true
                modernCodes: true
                drawFlags: ZarnMemoItem.WordWrap | ZarnMemoItem.WordBreak
                accessibleName: "Chat log"
                onLinkClicked: link => status.text = "Link: " + link
                onLinkHovered: link => status.text = link
                Component.onCompleted: {
                    clear()
                    const B = "\x02", K = "\x03", U = "\x1f", O = "\x0f", R = "\x16", I = "\x1d"
                    const L1 = "\x19", L2 = "\x1a"
                    append(K + "14* ann has joined #zarn")
                    append("<ann> " + B + "hello" + B + " everyone, this is " + K + "5,8coloured" + O + " text")
                    append("<bob> see " + L1 + "https://example.org/zarn" + L2 + " for the " + U + "details" + U)
                    append("<cid> " + I + "italic" + I + ", " + R + "reverse" + R + " and www.example.com found alone")
                    const colours = [2, 3, 5, 6, 7, 10, 13, 14]
                    for (let n = 1; n <= 12; ++n) {
                        const c = colours[n % colours.length]
                        append("<" + ["ann", "bob", "cid"][n % 3] + "> line " + n + " of the backlog, in " + K + c
                               + "colour " + c + O + ", and enough words after it to wrap at the right edge of the log")
                    }
                    append(K + "3<bot>" + O + " try " + B + "Ctrl+B" + B + ", " + B + "Ctrl+K" + B
                           + " and Enter below; drag to copy, double-click a word")
                }
            }
            ScrollBar {
                id: bar
                Layout.fillHeight: true
                orientation: Qt.Vertical
                policy: ScrollBar.AlwaysOn
                size: log.size
                position: log.position
                onPositionChanged: if (active) log.position = position
            }
        }

        TextField {
            id: input
            Layout.fillWidth: true
            focus: true
            placeholderText: "Type a line; Ctrl+B bold, Ctrl+K colour, Ctrl+U underline, Ctrl+O plain, Ctrl+R reverse, Ctrl+L link"
            Keys.onReturnPressed: send()
            Keys.onEnterPressed: send()
            Keys.onPressed: event => {
                if (!(event.modifiers & Qt.ControlModifier)) return
                const keys = { [Qt.Key_B]: 2, [Qt.Key_K]: 3, [Qt.Key_U]: 31, [Qt.Key_O]: 15, [Qt.Key_R]: 22,
                               [Qt.Key_I]: 29, [Qt.Key_S]: 30 }
                if (event.key === Qt.Key_L) {
                    insert(25); insert(26)
                    input.cursorPosition -= 1
                    event.accepted = true
                } else if (keys[event.key] !== undefined) {
                    insert(keys[event.key])
                    event.accepted = true
                }
            }
        }
        Label { id: status; Layout.fillWidth: true; elide: Text.ElideRight; text: " " }
    }
}
