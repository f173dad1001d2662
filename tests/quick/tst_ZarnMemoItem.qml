// The item as a QML program meets it: imported from the installed module, set through
// its properties, fed through append, and clicked through QtTest's mouse.
import QtQuick
import QtTest
import ZarnMemo

Item {
    width: 400
    height: 200

    ZarnMemoItem {
        id: memo
        anchors.fill: parent
        font.family: "DejaVu Sans"
        font.pixelSize: 13
    }

    SignalSpy { id: links; target: memo; signalName: "linkClicked" }
    SignalSpy { id: following; target: memo; signalName: "followingChanged" }

    TestCase {
        name: "ZarnMemoItem"
        when: windowShown

        function init() {
            memo.clear()
            memo.stickText = ZarnMemoItem.StickTop
            links.clear()
            following.clear()
        }

        function test_clearEmptiesAndAppendAdds() {
            compare(memo.count, 0)
            memo.append("one")
            compare(memo.count, 1)
        }

        function test_appendParsesTheFormattingCodes() {
            memo.append("<ann> \x02hello\x02 \x034,2world")
            memo.append("<bob> second")
            compare(memo.text(), "<ann> hello world\r\n<bob> second")
            verify(memo.lineHeight >= 13)
        }

        function test_aClickOnALinkDeliversIt() {
            memo.append("\x19https://example.org/a/long/enough/link\x1a")
            waitForRendering(memo)
            mouseClick(memo, 40, 12)
            compare(links.count, 1)
            compare(links.signalArguments[0][0], "https://example.org/a/long/enough/link")
        }

        function test_followLetsGoAndHoldsAgain() {
            memo.follow = true
            compare(memo.stickText, ZarnMemoItem.StickFollow)
            for (let i = 0; i < 60; ++i) memo.append("line " + i)
            verify(memo.following)
            verify(memo.size < 1)
            const told = following.count
            memo.position = 0
            verify(!memo.following)
            compare(memo.topIndex, 0)
            memo.position = 1 - memo.size
            verify(memo.following)
            compare(following.count, told + 2)
            memo.follow = false
            compare(memo.stickText, ZarnMemoItem.StickNone)
        }

        function test_findFindsAndClears() {
            memo.append("alpha beta")
            memo.append("gamma")
            verify(memo.find("GAMMA"))
            verify(!memo.find("delta"))
            verify(!memo.find("Gamma", false, true))
        }

        function test_drawFlagsTakeTheNamedBits() {
            memo.drawFlags = ZarnMemoItem.WordWrap | ZarnMemoItem.AlignMiddle
            compare(memo.drawFlags, ZarnMemoItem.WordWrap | ZarnMemoItem.AlignMiddle)
            memo.drawFlags = 0
            compare(memo.drawFlags, 0)
        }
    }
}
