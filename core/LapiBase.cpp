/*
 * Builds the requests of the LAPI modules, one function per HTTP method, from the path, the body,
 * the current login data and the shared nonce cache.
 */
#include "core/LapiBase.h"

namespace ns_QrnSDK {

// The login data is taken at this call, so setLoginInfo has to come before it. setNonceInfo must
// too, since nonceCache() dereferences its pointer.
CLapiRequest CLapiBase::get(std::string strPath, tagLogSite stSite) const
{
    return {EHttpMethod::Get, std::move(strPath), "", getLoginInfo(), nonceCache(), stSite};
}

CLapiRequest CLapiBase::put(std::string strPath, std::string strBody, tagLogSite stSite) const
{
    return {EHttpMethod::Put, std::move(strPath), std::move(strBody), getLoginInfo(), nonceCache(), stSite};
}

CLapiRequest CLapiBase::putWithoutBody(std::string strPath, tagLogSite stSite) const
{
    return {EHttpMethod::PutWithoutBody, std::move(strPath), "", getLoginInfo(), nonceCache(), stSite};
}

CLapiRequest CLapiBase::post(std::string strPath, std::string strBody, tagLogSite stSite) const
{
    return {EHttpMethod::Post, std::move(strPath), std::move(strBody), getLoginInfo(), nonceCache(), stSite};
}

CLapiRequest CLapiBase::remove(std::string strPath, std::string strBody, tagLogSite stSite) const
{
    return {EHttpMethod::Delete, std::move(strPath), std::move(strBody),
            getLoginInfo(),      nonceCache(),       stSite};
}

} // namespace ns_QrnSDK
