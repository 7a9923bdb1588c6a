#pragma once

#include <string>

#include "base/rwlock.h"
#include "core/lapi_request.h"
#include "core/login_info.h"
#include "core/nonce_cache.h"

namespace ns_QrnSDK {

// The base of every LAPI module: whom it talks to, and the requests to do it with.
class CLapiBase
{
public:
    void setLoginInfo(const CLoginInfo& oLogin) { m_oLogin.store(oLogin); }
    CLoginInfo getLoginInfo() const { return m_oLogin.load(); }
    // Before the first request, and before the module is shared between threads.
    void setNonceInfo(CNonceCache* pNonceCache) { m_pNonceCache = pNonceCache; }

protected:
    // The body of a request that has nothing to say, where a device does not take an empty one.
    static constexpr char kBlankBody[] = " ";

    CLapiRequest get(std::string strPath, tagLogSite stSite = tagLogSite::here()) const;
    CLapiRequest put(std::string strPath, std::string strBody, tagLogSite stSite = tagLogSite::here()) const;
    CLapiRequest putWithoutBody(std::string strPath, tagLogSite stSite = tagLogSite::here()) const;
    CLapiRequest post(std::string strPath, std::string strBody = "",
                      tagLogSite stSite = tagLogSite::here()) const;
    CLapiRequest remove(std::string strPath, std::string strBody,
                        tagLogSite stSite = tagLogSite::here()) const;

    CNonceCache& nonceCache() const { return *m_pNonceCache; }

private:
    CShared<CLoginInfo> m_oLogin;
    CNonceCache* m_pNonceCache = nullptr;
};

} // namespace ns_QrnSDK
