#include "config/system_LAPI.h"

namespace ns_QrnSDK {
namespace {

constexpr char kSubscriptionsPath[] = "/LAPI/V1.0/System/Event/Subscription";
constexpr int kDurationSeconds = 60;
constexpr int kEventTypes = 65534;

} // namespace

int CSystemLAPI::subscribe(uint16_t wListenerPort)
{
    // A device keeps each subscription until it is cancelled or expires, and pushes every event to each. Even
    // one that does not answer may still hold it.
    if (m_dwSubscriptionID != 0)
        unSubscribe();

    const std::string strBody = CJson::object()
                                    .add("AddressType", 0)
                                    .add("IPAddress", getLoginInfo().m_strLocalIP)
                                    .add("Port", wListenerPort)
                                    .add("Duration", kDurationSeconds)
                                    .add("Type", kEventTypes)
                                    .formatted();
    return post(kSubscriptionsPath, strBody)
        .sendFailText("Subscribe, Http Post subscribe fail,url : %s")
        .parseFailText("Subscribe, Parse response fail, retcode : %d, url : %s, response : %s")
        .read([&](const CLapiReply& oReply) {
            if (int32_t dwID = 0; CJsonFunc::GetINT32(oReply.data(), "ID", dwID) == 0)
                m_dwSubscriptionID = dwID;
        });
}

int CSystemLAPI::reNew()
{
    return put(subscriptionPath(m_dwSubscriptionID),
               CJson::object().add("Duration", kDurationSeconds).formatted())
        .sendFailText("Http Put set reNew fail,url : %s")
        .parseFailText("reNew, Parse response fail, retcode : %d, url : %s, response : %s")
        .send();
}

int CSystemLAPI::unSubscribe()
{
    int32_t dwID = m_dwSubscriptionID;
    CLapiRequest oRequest = remove(subscriptionPath(dwID), kBlankBody);
    const int dwRet =
        oRequest.sendFailText("UnSubscribe, Http delete unsubscribe fail,url : %s.")
            .parseFailText("UnSubscribe, Parse response fail, retcode : %d, url : %s, response : %s")
            .send();
    // A subscription that another thread made meanwhile is not the one cancelled here.
    if (!oRequest.metUnansweredChallenge())
        m_dwSubscriptionID.compare_exchange_strong(dwID, 0);
    return dwRet;
}

std::string CSystemLAPI::subscriptionPath(int32_t dwID)
{
    return formatText("%s/%u", kSubscriptionsPath, static_cast<uint32_t>(dwID));
}

} // namespace ns_QrnSDK
