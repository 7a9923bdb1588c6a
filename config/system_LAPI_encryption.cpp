// The encryption of plate numbers. A refusal that quotes a password is masked by the log.
#include "base/qrnsdk_func.h"
#include "config/system_LAPI.h"

namespace ns_QrnSDK {
namespace {

constexpr char kEncryptPath[] = "/LAPI/V1.0/Intelligent/CarPlateEncryptSet";

} // namespace

int CSystemLAPI::setPlateEncrypt(int32_t bEnable, int32_t dwMode, const char* pszPassword)
{
    const CJson oBody = CJson::object()
                            .add("bEnable", bEnable)
                            .add("Mode", dwMode)
                            .add("PlatePassword", CCommonFunc::Base64Encode(pszPassword));
    return put(kEncryptPath, oBody.formatted())
        .sendFailText("Http put setPlateEncrypt fail,url : %s")
        .parseFailText("setPlateEncrypt Parse response fail, retcode : %d, url : %s, response : %s")
        .send();
}

int CSystemLAPI::getPlateEncrypt(int32_t& bEnable, int32_t& dwMode)
{
    return get(kEncryptPath)
        .sendFailText("Http get getPlateEncrypt fail,url : %s")
        .parseFailText("getPlateEncrypt Parse response fail, retcode : %d, url : %s, response : %s")
        .read([&](const CLapiReply& oReply) {
            CJsonFunc::GetBool(oReply.data(), "Mode", dwMode);
            CJsonFunc::GetBool(oReply.data(), "bEnable", bEnable);
        });
}

int CSystemLAPI::setPlateEncryptPassword(const char* pszOldPassword, const char* pszNewPassword)
{
    const CJson oBody = CJson::object()
                            .add("oldPlatePassword", CCommonFunc::Base64Encode(pszOldPassword))
                            .add("newPlatePassword", CCommonFunc::Base64Encode(pszNewPassword));
    return put("/LAPI/V1.0/Intelligent/CarPlateEncrypt/Password", oBody.formatted())
        .sendFailText("Http put setPlateEncryptPassword fail,url : %s")
        .parseFailText("setPlateEncryptPassword Parse response fail, retcode : %d, url : %s, response : %s")
        .send();
}

int CSystemLAPI::setPlateEncryptDefaults()
{
    return put("/LAPI/V1.0/Intelligent/CarPlateEncrypt/Defaults", "")
        .sendFailText("HTTP PUT setPlateEncryptDefaults fail, retcode: %d, url : %s")
        .parseFailText("setPlateEncryptDefaults Parse responce fail, retcode : %d, url : %s, response : %s")
        .send();
}

} // namespace ns_QrnSDK
