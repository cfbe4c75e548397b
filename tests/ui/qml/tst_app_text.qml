import QtQuick
import QtTest
import Ostrel

Item {
    width: 300
    height: 100

    AppText { id: body; text: "<b>Protection</b> Active" }
    AppText { id: title; text: "Security Center"; heading: true }
    AppText { id: plain; text: "Body" }
    AppText { id: boldBody; text: "Bold"; font.weight: Font.Bold }
    AppText { id: greeting; text: "Welcome"; role: TextScale.HeadlineLarge }
    AppText { id: mediumHeadline; text: "42 %"; role: TextScale.Headline; font.weight: Font.Medium }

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

        function test_roleSetsSizeAndWeight_data() {
            return [
                { tag: "display", role: TextScale.Display, size: 32, weight: Font.Bold },
                { tag: "headline large", role: TextScale.HeadlineLarge, size: 28, weight: Font.Bold },
                { tag: "headline", role: TextScale.Headline, size: 24, weight: Font.Bold },
                { tag: "title large", role: TextScale.TitleLarge, size: 22, weight: Font.Normal },
                { tag: "title", role: TextScale.Title, size: 20, weight: Font.Normal },
                { tag: "title small", role: TextScale.TitleSmall, size: 18, weight: Font.Bold },
                { tag: "subtitle", role: TextScale.Subtitle, size: 16, weight: Font.Normal },
                { tag: "body large", role: TextScale.BodyLarge, size: 15, weight: Font.Normal },
                { tag: "body", role: TextScale.Body, size: 14, weight: Font.Normal },
                { tag: "body small", role: TextScale.BodySmall, size: 13, weight: Font.Normal },
                { tag: "caption", role: TextScale.Caption, size: 12, weight: Font.Normal },
                { tag: "overline", role: TextScale.Overline, size: 11, weight: Font.Normal },
            ]
        }

        function test_roleSetsSizeAndWeight(data) {
            plain.role = data.role
            compare(plain.font.pixelSize, data.size)
            compare(plain.font.weight, data.weight)
        }

        function cleanup() {
            plain.role = TextScale.Body
        }

        // A caller's weight replaces the role's, whichever way round they differ.
        function test_callerWeightWins() {
            compare(boldBody.font.pixelSize, TextScale.body)
            compare(boldBody.font.weight, Font.Bold)
            compare(greeting.font.pixelSize, TextScale.headlineLarge)
            compare(greeting.font.weight, Font.Bold)
            compare(mediumHeadline.font.pixelSize, TextScale.headline)
            compare(mediumHeadline.font.weight, Font.Medium)
        }
    }
}
