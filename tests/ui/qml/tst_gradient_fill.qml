import QtQuick
import QtTest
import Ostrel

// A gradient fill draws the colours it is given, from the theme's own list as
// from a list written in place.
Item {
    id: root
    width: 200
    height: 120

    GradientFill {
        id: themeList
        width: 200
        height: 60
        weight: 1
        colors: Theme.brandGradient
    }
    GradientFill {
        id: writtenList
        y: 60
        width: 200
        height: 60
        weight: 1
        colors: [Theme.brandTeal, Theme.brandEmerald]
    }

    TestCase {
        name: "GradientFill"
        when: windowShown

        function near(actual: color, expected: color): bool {
            return Math.abs(actual.r - expected.r) < 0.06 && Math.abs(actual.g - expected.g) < 0.06
                && Math.abs(actual.b - expected.b) < 0.06
        }

        function test_drawsItsColours_data() {
            return [
                { tag: "theme list", fill: themeList, first: Theme.brandEmerald, last: Theme.brandTeal },
                { tag: "written list", fill: writtenList, first: Theme.brandTeal, last: Theme.brandEmerald },
            ]
        }

        function test_drawsItsColours(data) {
            tryCompare(data.fill, "status", Image.Ready)
            const image = grabImage(data.fill)
            const left = image.pixel(1, 30)
            const right = image.pixel(198, 30)
            verify(near(left, data.first), "left end " + left + ", expected " + data.first)
            verify(near(right, data.last), "right end " + right + ", expected " + data.last)
        }
    }
}
