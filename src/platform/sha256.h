#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

namespace ostrel::platform {

// SHA-256 over data given in pieces, with the processor's hashing
// instructions where it has them (OpenSSL's): a quarantined file's content is
// hashed on the way in, when it is checked and on the way out, so this runs at
// disk speed rather than at a third of it.
class Sha256
{
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256 &) = delete;
    Sha256 &operator=(const Sha256 &) = delete;

    void addData(QByteArrayView data);
    // The digest in lower-case hex; the hash is spent afterwards.
    QByteArray hexResult();

private:
    struct Context;
    std::unique_ptr<Context> m_context;
};

} // namespace ostrel::platform
