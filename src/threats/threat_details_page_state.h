#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "core/services.h"
#include "platform/file_manager.h"
#include "scanning/scan_records.h"

namespace ostrel::threats {

// State of the threat details screen: one scan's result. It derives what the
// screen shows and runs its actions: on threats the signature engine found,
// quarantine and delete act on the files (in the background pool, through the
// quarantine vault) and record each threat's new status, handed back through
// threatStatusesChanged; on simulated threats they only acknowledge, and
// nothing touches a file.
class ThreatDetailsPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ostrel::scanning::ScanResult scanResult READ scanResult WRITE setScanResult NOTIFY scanResultChanged)
    Q_PROPERTY(int threatCount READ threatCount NOTIFY scanResultChanged)
    Q_PROPERTY(QString title READ title NOTIFY scanResultChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY scanResultChanged)
    // The summary chips: {label, level} for each counted severity, in order;
    // `level` indexes Theme.levelColors.
    Q_PROPERTY(QVariantList severitySummary READ severitySummary NOTIFY scanResultChanged)
    // Whether the actions act on files (the scan used the signature engine).
    Q_PROPERTY(bool actsOnFiles READ actsOnFiles NOTIFY scanResultChanged)
    // Threats whose files can still be quarantined or deleted.
    Q_PROPERTY(int remainingCount READ remainingCount NOTIFY scanResultChanged)
    // Each threat's status line, in list order ("" where nothing was done).
    Q_PROPERTY(QStringList statusTexts READ statusTexts NOTIFY scanResultChanged)
    // An action on files is under way; `workText` says which, with its progress.
    Q_PROPERTY(bool working READ isWorking NOTIFY workingChanged)
    Q_PROPERTY(QString workText READ workText NOTIFY workTextChanged)

public:
    explicit ThreatDetailsPageState(QObject *parent = nullptr);

    // The services it uses: those of the QML engine that made it, unless handed in.
    void useServices(const Services &services) { m_services.use(services); }

    scanning::ScanResult scanResult() const { return m_result; }
    void setScanResult(const scanning::ScanResult &result);

    int threatCount() const { return m_result.threatCount(); }
    QString title() const;
    QString subtitle() const;
    QVariantList severitySummary() const;
    Q_INVOKABLE ostrel::scanning::ThreatInfo threatAt(int index) const;

    // The report of this scan, as shareReport puts it on the clipboard.
    Q_INVOKABLE QString reportText() const;
    // Copies the report and says so.
    Q_INVOKABLE void shareReport() const;
    // "{n} threat(s) deleted successfully" / "... quarantined successfully".
    Q_INVOKABLE void acknowledgeDeleteAll() const;
    Q_INVOKABLE void acknowledgeQuarantineAll() const;

    // The detail sheet's actions on one threat.
    // Copies the folder and, for a file the engine found, asks the desktop's
    // file manager to show it (fileManager() says whether it did).
    Q_INVOKABLE void openFileLocation(const ostrel::scanning::ThreatInfo &threat);
    platform::FileManager *fileManager() { return &m_fileManager; }
    Q_INVOKABLE void acknowledgeQuarantine() const;
    Q_INVOKABLE void acknowledgeDelete() const;

    bool actsOnFiles() const;
    int remainingCount() const;
    Q_INVOKABLE bool canActOn(int index) const;
    // The status line of a threat's card and sheet: "Quarantined 16 Dec 2026, 14:05", or empty.
    Q_INVOKABLE QString statusText(int index) const;
    QStringList statusTexts() const;
    bool isWorking() const { return m_working; }
    QString workText() const { return m_workText; }

    // The actions on files: every threat left, or one. Each ends with
    // actionFinished; nothing starts while one runs.
    Q_INVOKABLE void quarantineAll();
    Q_INVOKABLE void deleteAll();
    Q_INVOKABLE void quarantineThreat(int index);
    Q_INVOKABLE void deleteThreat(int index);

    // Where quarantined files go: the data folder's vault unless set (tests).
    void setVaultFolder(const QString &folder) { m_vaultFolder = folder; }

signals:
    void scanResultChanged();
    void workingChanged();
    void workTextChanged();
    // An action ended: `allDone` when every file it took was handled.
    void actionFinished(bool allDone);
    // Threats gained a status: the result to keep in the history.
    void threatStatusesChanged(const ostrel::scanning::ScanResult &result);

private:
    void run(int action, QList<int> indexes, bool bulk);
    void setWorkText(const QString &text);

    ServiceAccess m_services{this};
    scanning::ScanResult m_result;
    bool m_working = false;
    QString m_workText;
    QString m_vaultFolder;
    platform::FileManager m_fileManager{this};
};

} // namespace ostrel::threats
