#pragma once

#include "base/json.h"
#include "tests/support/fixtures.h"

// The same JSON in the indented print.
inline std::string indented(const std::string& strJson)
{
    return ns_QrnSDK::CJson::parse(strJson).formatted();
}

// A JSON array of that many items.
inline std::string listOf(size_t uCount, const std::string& strItem)
{
    std::string strItems;
    for (size_t i = 0; i < uCount; ++i)
        strItems += (i ? "," : "") + strItem;
    return "[" + strItems + "]";
}

// With a module of its own on the same login, for the operations that the device object does not offer.
template <typename Module>
class CModuleTest : public CDeviceTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CDeviceTest::SetUp());
        m_oModule.setLoginInfo(device().getLoginInfo());
        m_oModule.setNonceInfo(&m_oNonceCache);
    }

    ns_QrnSDK::CNonceCache m_oNonceCache;
    Module m_oModule;
};
