import QtQuick
import QtTest
import Ostrel

Item {
    width: 300
    height: 100

    AppText { id: body; text: "<b>Protection</b> Active" }
    AppText { id: title; text: "Security Center"; heading: true }

    TestCase {
        name: "AppText"
        when: windowShown

        function test_exposesWhatItShows() {
            compare(body.Accessible.role, Accessible.StaticText)
            compare(body.Accessible.name, "<b>Protection</b> Active")
            compare(body.textFormat, Text.PlainText)
            verify(Accessible.Heading !== undefined)
            compare(title.Accessible.role, Accessible.Heading)
            body.text = "42 %"
            compare(body.Accessible.name, "42 %")
        }
    }
}
