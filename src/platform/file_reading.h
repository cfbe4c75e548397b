#pragma once

// Reading files whose content comes from outside the program. Only regular
// files are read: a FIFO, a device or a folder in the file's place is refused
// without blocking (the file is opened non-blocking and checked once open),
// and never more than a given number of bytes is read.

#include <QByteArray>
#include <QString>

namespace ostrel::platform {

// An open file descriptor, closed when this goes; -1 holds none.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// The system's text for an errno value.
QString systemErrorText(int code);

struct FileContent
{
    enum class Status { Read, Missing, Failed };
    Status status = Status::Failed;
    QByteArray bytes;
    bool cut = false; // readRegularFileTail: the file held more than the bytes kept
    QString error;    // the failure's text when Failed
};

// The whole file. A file larger than `maxBytes` fails.
FileContent readRegularFile(const QString &path, qint64 maxBytes);

// A kernel's pseudo file (/proc, /sys): read to its end, since the size such a
// file reports (0 or a page) says nothing about its content. At most
// `maxBytes` are kept; `cut` tells whether there was more.
FileContent readPseudoFile(const QString &path, qint64 maxBytes);

// The last `maxBytes` of the file at most; `cut` tells whether anything before
// them was left out.
FileContent readRegularFileTail(const QString &path, qint64 maxBytes);

} // namespace ostrel::platform
