import QtQuick
import QtQuick.Controls
import QtTest
import Ostrel

// The ink of the app's own controls stays on the control, under every renderer.
Item {
    id: root
    width: 400
    height: 300

    AbstractButton {
        id: card
        x: 120
        y: 90
        width: 200
        height: 80
        hoverEnabled: true
        background: Rectangle {
            radius: 16
            color: Theme.brandEmerald
            InkRipple {
                id: ink
                control: card
                radius: 16
                color: Theme.whiteAlpha(0.18)
            }
        }
    }

    TestCase {
        name: "InkRipple"
        when: windowShown

        function wave(): var {
            for (let i = 0; i < ink.children.length; ++i) {
                if (ink.children[i].scale !== undefined && ink.children[i].width > ink.width)
                    return ink.children[i]
            }
            return null
        }

        function test_tintAndWaveStayOnTheControl() {
            const tint = ink.children[0]
            // Over the control and clipped to it.
            compare(ink.mapToItem(root, 0, 0), card.mapToItem(root, 0, 0))
            compare(ink.width, card.width)
            verify(ink.clip)
            compare(tint.opacity, 0)

            mouseMove(card, 50, 40)
            tryCompare(tint, "opacity", 1)

            mousePress(card, 30, 20)
            const spreading = wave()
            verify(spreading)
            // The wave spreads from the point pressed.
            tryVerify(() => spreading.opacity === 1)
            compare(spreading.x + spreading.width / 2, 30)
            compare(spreading.y + spreading.height / 2, 20)
            tryCompare(spreading, "scale", 1, 1000)
            mouseRelease(card, 30, 20)
            tryCompare(spreading, "opacity", 0, 1000)

            // A busy control shows no ink.
            ink.inert = true
            tryCompare(tint, "opacity", 0)
            mousePress(card, 30, 20)
            wait(50)
            compare(spreading.opacity, 0)
            mouseRelease(card, 30, 20)
            ink.inert = false
        }
    }
}
