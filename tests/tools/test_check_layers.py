"""The layer check refuses what runs upward and lets the rest through."""

import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
import check_layers  # noqa: E402


class LayerCheck(unittest.TestCase):
    def tree(self, files: dict[str, str]) -> pathlib.Path:
        root = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))
        for name, text in files.items():
            path = root / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
        return root

    # Each case: the files of a small src/ tree and the offences expected, by file and used folder.
    CASES = {
        "downward include and QML use pass": (
            {"style/theme.h": "class Theme : public QObject { QML_NAMED_ELEMENT(Theme) };",
             "ui/snack_bar.cpp": '#include "style/theme.h"\n',
             "ui/Card.qml": "Rectangle { color: Theme.surface }",
             "main.cpp": '#include "app/startup.h"\n'},
            []),
        "upward include is refused": (
            {"app/startup.h": "", "ui/snack_bar.cpp": '#include "app/startup.h"\n'},
            [("ui/snack_bar.cpp", "app/")]),
        "QML type from a higher folder is refused": (
            {"app/Routes.qml": "QtObject {}", "scanning/ScanPage.qml": "Page { property string r: Routes.home }"},
            [("scanning/ScanPage.qml", "app/")]),
        "registered C++ type from a higher folder is refused": (
            {"network/service.h": "class NetworkService : public QObject {\n Q_OBJECT\n QML_ELEMENT\n};",
             "ui/Indicator.qml": "Item { visible: NetworkService.currentStatus.isConnected }"},
            [("ui/Indicator.qml", "network/")]),
        "sideways between capabilities is refused unless listed": (
            {"security/SecurityPage.qml": "Page {}", "scanning/ScanPage.qml": "Page { SecurityPage {} }",
             "threats/ThreatCard.qml": "Item { ScanPage {} }"},
            [("scanning/ScanPage.qml", "security/")]),
        "names in strings and comments are not uses": (
            {"app/Routes.qml": "QtObject {}",
             "ui/Text.qml": 'Text { text: "Routes"; /* Routes */ } // Routes\n'},
            []),
        "a folder missing from the table is refused": (
            {"widgets/Thing.qml": "Item {}"},
            [("widgets/Thing.qml", "table")]),
    }

    def test_cases(self):
        for name, (files, expected) in self.CASES.items():
            with self.subTest(name):
                root = self.tree(files)
                found = check_layers.offences(root)
                self.assertEqual(len(found), len(expected), found)
                for line, (file, used) in zip(sorted(found), sorted(expected)):
                    self.assertIn(str(root / file), line)
                    self.assertIn(used, line)

    def test_the_app_keeps_to_its_layers(self):
        src = pathlib.Path(__file__).resolve().parents[2] / "src"
        self.assertEqual(check_layers.offences(src), [])


if __name__ == "__main__":
    unittest.main()
