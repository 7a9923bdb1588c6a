/*
 * Reduces the exported calls' results to one code and checks the requests they send to a simulated
 * camera. Taking requests also empties the camera's record, so SetUp drains what the login left
 * and expectWire then sees just the traffic of its own calls.
 */
#include "tests/support/fixtures.h"

#include <climits>

#include "base/http.h"

int outcome(int bSucceeded)
{
    if (bSucceeded)
        return 0;
    const int dwError = VELORAK_GetLastError();
    // A failure that left no error code becomes INT_MIN, so it cannot pass for success.
    return dwError != 0 ? dwError : INT_MIN;
}

int outcome(const void* lpHandle)
{
    return outcome(lpHandle != nullptr);
}

void* login(const sim::CCamera& oCamera)
{
    const sim::tagAuthenticator stAccount = oCamera.authenticator();
    tagVELORAKDeviceInfo stInfo;
    return VELORAK_Login(oCamera.address().c_str(), static_cast<int16_t>(oCamera.port()),
                         stAccount.strUser.c_str(), stAccount.strPassword.c_str(), &stInfo);
}

std::vector<std::string> takeWire(sim::CCamera& oCamera)
{
    std::vector<std::string> lstWire;
    for (const sim::tagRequest& stRequest : oCamera.takeRequests())
        lstWire.push_back(stRequest.line() + (stRequest.strBody.empty() ? "" : " " + stRequest.strBody));
    return lstWire;
}

std::vector<std::string> takeLines(sim::CCamera& oCamera)
{
    std::vector<std::string> lstLines;
    for (const sim::tagRequest& stRequest : oCamera.takeRequests())
        lstLines.push_back(stRequest.line());
    return lstLines;
}

CSdkTest::~CSdkTest()
{
    // Members are destroyed after this body, so the camera and the log capture still exist during
    // the cleanup. The two time-outs are static and would otherwise carry over into the next test.
    VELORAK_Cleanup();
    ns_QrnSDK::CHttp::m_dwConnectTimeout = 10;
    ns_QrnSDK::CHttp::m_dwFileUpdateTimeOut = 300;
}

void CSdkTest::shortenTimeout()
{
    const tagVELORAKRevTimeout stTimeout = {1, 30};
    ASSERT_TRUE(VELORAK_SetRevTimeOut(&stTimeout));
}

void CDeviceTest::SetUp()
{
    // On a busy machine a keep-alive would get among the requests that a test expects.
    ASSERT_TRUE(VELORAK_SetKeepAliveParam(3600, 0));
    m_lpUserID = login(m_oCamera);
    ASSERT_EQ(outcome(m_lpUserID), 0);
    m_oCamera.takeRequests();
    m_oCamera.takeChallengeCount();
}

void CDeviceTest::expectWire(const std::vector<tagWireCase>& lstCases)
{
    for (const tagWireCase& stCase : lstCases) {
        SCOPED_TRACE(stCase.lstRequests.at(0));
        constexpr int kDeviceCode = 4711;
        m_oCamera.answerNext(sim::refusal(kDeviceCode));
        EXPECT_EQ(stCase.fnCall(), kDeviceCode);
        ASSERT_EQ(m_oCamera.takeRequests().size(), 1U);

        // Answers are queued before the call that uses them. With two requests and one entry in
        // lstData, the second is answered "null".
        for (size_t i = 0; i < stCase.lstRequests.size(); ++i)
            m_oCamera.answerNext(sim::success(i < stCase.lstData.size() ? stCase.lstData[i] : "null"));
        EXPECT_EQ(stCase.fnCall(), 0);
        ASSERT_EQ(takeWire(m_oCamera), stCase.lstRequests);
    }
}
