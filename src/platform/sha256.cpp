/*
 * Feeds pieces of data into one OpenSSL digest context, from setup in the constructor to the final
 * hex text. A null context is the mark of a failed setup or update and of a finished hash: from
 * then on added data is ignored and the result is empty.
 */
#include "platform/sha256.h"

#include <openssl/evp.h>

namespace ostrel::platform {

struct Sha256::Context
{
    EVP_MD_CTX *md = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(md); }
};

Sha256::Sha256() : m_context(std::make_unique<Context>())
{
    // Only a failed allocation makes these fail; the hash then stays empty and
    // never matches a recorded one.
    if (m_context->md && EVP_DigestInit_ex(m_context->md, EVP_sha256(), nullptr) != 1) {
        EVP_MD_CTX_free(m_context->md);
        m_context->md = nullptr;
    }
}

Sha256::~Sha256() = default;

void Sha256::addData(QByteArrayView data)
{
    if (m_context->md && EVP_DigestUpdate(m_context->md, data.data(), size_t(data.size())) != 1) {
        EVP_MD_CTX_free(m_context->md);
        m_context->md = nullptr;
    }
}

QByteArray Sha256::hexResult()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!m_context->md || EVP_DigestFinal_ex(m_context->md, digest, &length) != 1)
        return {};
    // Freed here so that a second call finds null and returns empty.
    EVP_MD_CTX_free(m_context->md);
    m_context->md = nullptr;
    return QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex();
}

} // namespace ostrel::platform
