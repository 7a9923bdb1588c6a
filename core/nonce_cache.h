#pragma once

#include <string>

#include "base/rwlock.h"

namespace ns_QrnSDK {

struct tagDigestNonce
{
    std::string strNonce;
    std::string strQop;
};

// A device's latest Digest challenge, shared by its modules. It spares most requests their 401.
class CNonceCache
{
public:
    tagDigestNonce load() const { return m_oNonce.load(); }
    // Whole: a nonce cut short would be refused, and every request would cost a challenge.
    void store(const tagDigestNonce& stNonce) { m_oNonce.store(stNonce); }

private:
    CShared<tagDigestNonce> m_oNonce;
};

} // namespace ns_QrnSDK
