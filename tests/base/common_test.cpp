// The helpers that the library runs on.
#include "base/bp_md5.h"
#include "base/bp_system.h"
#include "base/build_settings.h"
#include "base/qrnsdk_func.h"
#include "tests/camera/authenticator.h"
#include "tests/support/helpers.h"

namespace {

using namespace ns_QrnSDK;
namespace fs = std::filesystem;

const unsigned char* bytesOf(const std::string& strBytes)
{
    return reinterpret_cast<const unsigned char*>(strBytes.c_str());
}

std::string decoded(const std::string& strCoded, size_t uCapacity)
{
    std::vector<unsigned char> lstPlain(uCapacity + 1);
    const int dwLength = CCommonFunc::Base64Decode(bytesOf(strCoded), uCapacity, lstPlain.data());
    EXPECT_EQ(lstPlain.back(), 0);
    return {lstPlain.begin(), lstPlain.begin() + dwLength};
}

TEST(Common, Md5AndBase64AgreeWithOpenSslAtEveryLength)
{
    for (std::string strBytes; strBytes.size() < 260; strBytes += static_cast<char>(255 - strBytes.size())) {
        SCOPED_TRACE(strBytes.size());
        ASSERT_EQ(md5Hex(strBytes), sim::md5(strBytes));
        ASSERT_EQ(CCommonFunc::Base64Encode(strBytes), sim::base64(strBytes));
        ASSERT_EQ(decoded(sim::base64(strBytes), strBytes.size()), strBytes);
    }

    unsigned char aucDigest[16];
    BP_MD5_Calc(bytesOf("abc"), 3, aucDigest);
    EXPECT_EQ(BP_MD5_Check(aucDigest, bytesOf("abc"), 3), 1);
    EXPECT_EQ(BP_MD5_Check(aucDigest, bytesOf("abd"), 3), 0);
}

TEST(Common, Base64StopsAtAForeignCharacterAndRefusesWhatDoesNotFit)
{
    EXPECT_EQ(decoded("YWI", 9), "ab");
    EXPECT_EQ(decoded("YWJj\nYWJj", 9), "abc");
    EXPECT_EQ(decoded("YWJjY", 9), "");
    EXPECT_EQ(decoded("=YWJj", 9), "");
    EXPECT_EQ(decoded("YWJj", 2), "");

    // Every byte, deep inside a long text.
    for (int c = 0; c < 256; ++c) {
        std::string strCoded(400, 'A');
        strCoded[100] = static_cast<char>(c);
        EXPECT_EQ(decoded(strCoded, 300).size(), isalnum(c) || c == '+' || c == '/' ? 300U : 75U) << c;
    }
}

TEST(Common, AesMatchesTheExamplesOfFips197)
{
    const CLogCapture oLog;
    unsigned char aucKey[32];
    std::array<unsigned char, 16> aucPlain, aucCoded, aucBack;
    for (int i = 0; i < 32; ++i) {
        aucKey[i] = i;
        aucPlain[i % 16] = i % 16 * 0x11;
    }
    const std::pair<int, const char*> astCases[] = {
        {128, "\x69\xc4\xe0\xd8\x6a\x7b\x04\x30\xd8\xcd\xb7\x80\x70\xb4\xc5\x5a"},
        {192, "\xdd\xa9\x7c\xa4\x86\x4c\xdf\xe0\x6e\xaf\x70\xa0\xec\x0d\x71\x91"},
        {256, "\x8e\xa2\xb7\xca\x51\x67\x45\xbf\xea\xfc\x49\x90\x4b\x49\x60\x89"},
    };
    for (const auto& [dwBits, pszCoded] : astCases) {
        ASSERT_EQ(CCommonFunc::plateAESdecenc(1, dwBits, aucKey, 0, aucPlain.data(), aucCoded.data()), 0);
        EXPECT_EQ(std::string(aucCoded.begin(), aucCoded.end()), pszCoded);
        ASSERT_EQ(CCommonFunc::plateAESdecenc(0, dwBits, aucKey, 0, aucCoded.data(), aucBack.data()), 0);
        EXPECT_EQ(aucBack, aucPlain);
    }
    EXPECT_EQ(CCommonFunc::plateAESdecenc(2, 128, aucKey, 0, aucPlain.data(), aucCoded.data()), -1);
    EXPECT_EQ(CCommonFunc::plateAESdecenc(0, 100, aucKey, 0, aucPlain.data(), aucCoded.data()), -1);
}

TEST(Common, DirectoriesAreMadeLevelByLevelAndPrivate)
{
    const CLogCapture oLog;
    const CTempDir oDir;
    EXPECT_EQ(bp_create_directory(oDir / "a/b"), -1);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(CCommonFunc::CreateDirectory((oDir / "a/b/c/file").c_str()), 0);
    for (const char* pszLevel : {"a", "a/b", "a/b/c"})
        EXPECT_EQ(fs::status(oDir / pszLevel).permissions(), fs::perms::owner_all);
    EXPECT_FALSE(fs::exists(oDir / "a/b/c/file"));

    writeFile(oDir / "plain", "");
    EXPECT_EQ(CCommonFunc::CreateDirectory((oDir / "plain/file").c_str()), -1);
    EXPECT_EQ(CCommonFunc::CreateDirectory("file"), -1);
}

TEST(Common, ValidIpv4Addresses)
{
    for (const char* pszAddress : {"192.168.1.10", "10.1"})
        EXPECT_TRUE(CCommonFunc::IsValidIPV4(pszAddress)) << pszAddress;
    for (const char* pszAddress : {"0.0.0.0", "255.255.255.255", "255.255.0.0", "1.2.3.4 x", "::1", ""})
        EXPECT_FALSE(CCommonFunc::IsValidIPV4(pszAddress)) << pszAddress;
}

TEST(Common, LocalAddressNeedsARouteButNoAnswer)
{
    REQUIRE_OWN_NETWORK();
    const CLogCapture oLog;
    std::string strLocal;
    EXPECT_EQ(CCommonFunc::GetLocalIP("127.0.0.9", 80, strLocal), 0);
    EXPECT_EQ(CCommonFunc::GetLocalIP("192.0.2.1", 80, strLocal), -1);
    EXPECT_EQ(strLocal, "127.0.0.1");
}

TEST(Common, ScrambledNameDecodesWithTheTableOfTheBuild)
{
    const CLogCapture oLog;
    std::string strScrambled = "alenk-eeep!r1";
    for (int i = 0; i < static_cast<int>(strScrambled.size()); ++i)
        strScrambled[i] -= kScrambleSigns[i % 9] * i + kScrambleOffsets[i % 9];

    std::string strPlain;
    CCommonFunc::StringDecode(sim::base64(strScrambled), strPlain);
    EXPECT_EQ(strPlain, "lane-keeper!1");
    CCommonFunc::StringDecode(sim::base64(std::string(261, 'x')), strPlain);
    EXPECT_EQ(strPlain, "");
}

} // namespace
