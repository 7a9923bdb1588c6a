#include "config/system_LAPI.h"

namespace ns_QrnSDK {
namespace {

constexpr char kSubscriptionsPath[] = "/LAPI/V1.0/System/Event/Subscription";
constexpr int kDurationSeconds = 60;
constexpr int kEventTypes = 65534;
// What a cancellation gives when no reply came.
constexpr int kUnanswered = VELORAK_E_FAILED;
// The status of a renewal or cancellation of a subscription that the device does not hold.
constexpr int kNoSuchSubscription = 60001;

CClock::time_point expiryFromNow()
{
    return CClock::now() + std::chrono::seconds(kDurationSeconds);
}

} // namespace

int CSystemLAPI::subscribe(uint16_t wListenerPort)
{
    const CWriteGuard oGuard(m_oSubscriptionLock);
    // A device keeps each subscription until it is cancelled or expires, and pushes every event to each. Even
    // one that does not answer may still hold it. Forgotten only once it is owed, so that a want of memory
    // leaves it known.
    if (m_oSubscription) {
        m_lstUncancelled.push_back(*m_oSubscription);
        m_oSubscription.reset();
    }
    retryCancellations();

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
        .keepsUnread(m_strUnreadGrant)
        .read([&](const CLapiReply& oReply) {
            m_oSubscription = tagSubscription{grantedID(oReply), expiryFromNow()};
        });
}

int32_t CSystemLAPI::grantedID(const CLapiReply& oReply)
{
    int32_t dwID = 0;
    CJsonFunc::GetINT32(oReply.data(), "ID", dwID);
    return dwID;
}

int CSystemLAPI::reNew()
{
    const CWriteGuard oGuard(m_oSubscriptionLock);
    retryCancellations();
    const int dwRet = put(subscriptionPath(m_oSubscription ? m_oSubscription->dwID : 0),
                          CJson::object().add("Duration", kDurationSeconds).formatted())
                          .sendFailText("Http Put set reNew fail,url : %s")
                          .parseFailText("reNew, Parse response fail, retcode : %d, url : %s, response : %s")
                          .send();
    if (dwRet == 0 && m_oSubscription)
        m_oSubscription->tExpiry = expiryFromNow();
    return dwRet;
}

int CSystemLAPI::unSubscribe()
{
    const CWriteGuard oGuard(m_oSubscriptionLock);
    retryCancellations();
    // A device is never asked to cancel what it did not grant.
    if (!m_oSubscription)
        return 0;
    // Forgotten only once the request has been made, so that one that memory ran short for is made by the
    // next.
    const int dwRet = cancel(*m_oSubscription);
    m_oSubscription.reset();
    return dwRet;
}

int CSystemLAPI::cancel(const tagSubscription& stSubscription)
{
    CLapiRequest oRequest = remove(subscriptionPath(stSubscription.dwID), kBlankBody);
    const int dwRet =
        oRequest.sendFailCode(kUnanswered)
            .sendFailText("UnSubscribe, Http delete unsubscribe fail,url : %s.")
            .parseFailText("UnSubscribe, Parse response fail, retcode : %d, url : %s, response : %s")
            .send();
    // Until the device has answered, it may hold the subscription and push to it.
    if (stSubscription.dwID != 0 && (dwRet == kUnanswered || oRequest.metUnansweredChallenge()))
        m_lstUncancelled.push_back(stSubscription);
    // One that it no longer holds is cancelled: it expired, or this repeats a cancellation whose reply could
    // not be read for want of memory.
    return dwRet == kNoSuchSubscription ? 0 : dwRet;
}

void CSystemLAPI::retryCancellations()
{
    // The device may have made the subscription whose grant could not be read; a refusal made none.
    if (!m_strUnreadGrant.empty()) {
        CLapiReply oGrant(kSubscriptionsPath);
        if (oGrant.parse(m_strUnreadGrant) == 0)
            m_lstUncancelled.push_back({grantedID(oGrant), expiryFromNow()});
        m_strUnreadGrant.clear();
    }
    // With room for all that is owed, so that what is not yet tried when memory runs short on the way stays
    // owed without an allocation, after those that the tries owe again.
    std::vector<tagSubscription> lstOwed;
    lstOwed.reserve(m_lstUncancelled.size());
    lstOwed.swap(m_lstUncancelled);
    const CClock::time_point tNow = CClock::now();
    size_t uTried = 0;
    try {
        for (; uTried < lstOwed.size(); ++uTried)
            if (lstOwed[uTried].tExpiry > tNow)
                cancel(lstOwed[uTried]);
    } catch (const std::bad_alloc&) {
        m_lstUncancelled.insert(m_lstUncancelled.end(), lstOwed.begin() + uTried, lstOwed.end());
        throw;
    }
}

std::string CSystemLAPI::subscriptionPath(int32_t dwID)
{
    return formatText("%s/%u", kSubscriptionsPath, static_cast<uint32_t>(dwID));
}

} // namespace ns_QrnSDK
