import QtQuick

// Answers the scan screen's folder requests at once, as told by `answer`:
// "folder" (picks `folder`), "cancel" or "fail".
QtObject {
    property string answer: "cancel"
    property url folder
    property int opened: 0
    signal picked(url folder)
    signal cancelled()
    signal failed(string error)

    function open() {
        opened++
        if (answer === "folder")
            picked(folder)
        else if (answer === "fail")
            failed("picker unavailable")
        else
            cancelled()
    }
}
