#include <functional>

#include "tests/support/fixtures.h"

namespace {

using PlateEncryption = CDeviceTest;

TEST_F(PlateEncryption, SettingsOnTheWire)
{
    int32_t bEnable = 0;
    int32_t dwMode = 0;
    expectWire({
        {[&] { return outcome(VELORAK_SetPlateEncryptInfo(m_lpUserID, 1, -2, "a password of any length")); },
         {"PUT /LAPI/V1.0/Intelligent/CarPlateEncryptSet {\n\t\"bEnable\":\t1,\n\t\"Mode\":\t-2,\n"
          "\t\"PlatePassword\":\t\"YSBwYXNzd29yZCBvZiBhbnkgbGVuZ3Ro\"\n}"}},
        {[&] { return outcome(VELORAK_GetPlateEncryptInfo(m_lpUserID, &bEnable, &dwMode)); },
         {"GET /LAPI/V1.0/Intelligent/CarPlateEncryptSet"},
         {R"({"bEnable":1,"Mode":2})"}},
        {[&] { return outcome(VELORAK_SetPlateEncryptPassword(m_lpUserID, "", "1234567")); },
         {"PUT /LAPI/V1.0/Intelligent/CarPlateEncrypt/Password {\n\t\"oldPlatePassword\":\t\"\",\n"
          "\t\"newPlatePassword\":\t\"MTIzNDU2Nw==\"\n}"}},
        {[&] { return outcome(VELORAK_SetPlateEncryptDefaults(m_lpUserID)); },
         {"PUT /LAPI/V1.0/Intelligent/CarPlateEncrypt/Defaults"}},
    });
    EXPECT_EQ(bEnable, 1);
    EXPECT_EQ(dwMode, 2);
}

// A JSON text as a string holds it, its quotes and line ends escaped.
std::string escaped(const std::string& strText)
{
    std::string strEscaped;
    for (const char c : strText)
        strEscaped += c == '\n'               ? "\\n"
                      : c == '\t'             ? "\\t"
                      : c == '"' || c == '\\' ? std::string{'\\', c}
                                              : std::string{c};
    return strEscaped;
}

std::string replaced(std::string strText, char cQuote, const std::string& strBy)
{
    for (size_t uAt = strText.find(cQuote); uAt != std::string::npos;
         uAt = strText.find(cQuote, uAt + strBy.size()))
        strText.replace(uAt, 1, strBy);
    return strText;
}

TEST_F(PlateEncryption, NoPasswordOrKeyIsLoggedHoweverTheDeviceQuotesIt)
{
    // How a refusal quotes the request: the whole reply that it goes into, or the text of its StatusString.
    const std::pair<const char*, std::function<std::string(const std::string&)>> astQuotings[] = {
        {"as its Data", [](const std::string& strBody) { return sim::envelope(strBody, 9); }},
        {"escaped", escaped},
        {"escaped twice", [](const std::string& strBody) { return escaped(escaped(strBody)); }},
        {"in apostrophes", [](const std::string& strBody) { return escaped(replaced(strBody, '"', "'")); }},
        {"in JSON escapes",
         [](const std::string& strBody) { return replaced(escaped(strBody), '"', "u0022"); }},
        {"in HTML escapes",
         [](const std::string& strBody) { return escaped(replaced(strBody, '"', "&quot;")); }},
    };
    for (const auto& [pszQuoting, fnQuote] : astQuotings) {
        SCOPED_TRACE(pszQuoting);
        const bool bWhole = strcmp(pszQuoting, "as its Data") == 0;
        m_oCamera.on("PUT /LAPI/V1.0/Intelligent/CarPlateEncrypt*", [&](const sim::tagRequest& stRequest) {
            const std::string strQuoted = fnQuote(stRequest.strBody);
            return sim::tagAnswer::http(
                200, bWhole ? strQuoted
                            : R"({"Response":{"ResponseCode":1,"StatusCode":9,"StatusString":")" + strQuoted +
                                  R"(","Data":null}})");
        });
        const CLogCapture oLog;
        char acPlate[16];
        EXPECT_EQ(outcome(VELORAK_SetPlateEncryptInfo(m_lpUserID, 1, 0, "secret-1")), 9);
        EXPECT_EQ(outcome(VELORAK_SetPlateEncryptPassword(m_lpUserID, "secret-1", "secret-2")), 9);
        EXPECT_FALSE(VELORAK_GetDecodeBuffer("secret-2", 0, "", 0, acPlate));

        EXPECT_TRUE(oLog.has("newPlatePassword"));
        EXPECT_FALSE(oLog.has("secret"));
        EXPECT_FALSE(oLog.has("c2VjcmV0"));
    }
}

TEST(PlateDecryption, GivesExactlyOneBlockWithoutInit)
{
    const std::tuple<const char*, const char*, std::string> astCases[] = {
        {"short", "YfeAuXFMQU+xbTycP1dKPw==", "京A12345" + std::string(7, '\0')},
        {"0123456789abcdef", "9YOlOe7p15EfPF1d3n9VSg==", "ABCDEFGHIJKLMNOP"},
        {"0123456789abcdef and more", "9YOlOe7p15EfPF1d3n9VSgAAAAAAAAAAAAAAAAAAAAA=", "ABCDEFGHIJKLMNOP"},
    };
    const CLogCapture oLog;
    for (const auto& [pszKey, pszCoded, strPlate] : astCases) {
        std::string strBuffer(17, '#');
        EXPECT_TRUE(VELORAK_GetDecodeBuffer(pszKey, -1, pszCoded, -1, strBuffer.data())) << pszKey;
        EXPECT_EQ(strBuffer, strPlate + "#");
    }
}

TEST_F(PlateEncryption, TextThatIsNoBlockIsNotDecrypted)
{
    std::string strBuffer(16, '#');
    for (const std::string& strCoded :
         {std::string(), std::string("京A12345"), std::string(20, 'A'), std::string(44, 'A')})
        EXPECT_EQ(outcome(VELORAK_GetDecodeBuffer("key", 3, strCoded.c_str(), 0, strBuffer.data())),
                  VELORAK_E_INVALID_PARAM)
            << strCoded;
    EXPECT_FALSE(VELORAK_GetDecodeBuffer(nullptr, 0, "9YOlOe7p15EfPF1d3n9VSg==", 0, strBuffer.data()));
    EXPECT_EQ(strBuffer, std::string(16, '#'));
}

} // namespace
