#include "base/qrnsdk_func_json.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "base/bp_log.h"

namespace ns_QrnSDK {
namespace {

const cJSON* findOrLog(const cJSON* pObject, const char* pszName, const char* pszGetter)
{
    const cJSON* pItem = cJSON_GetObjectItem(pObject, pszName);
    if (!pItem)
        LOG_ERROR("Get %s. Get item fail, pszItemName : %s", pszGetter, pszName);
    return pItem;
}

// The item if it is a number or a string with a text, else null.
const cJSON* numericOrLog(const cJSON* pItem, const char* pszGetter, const char* pszUnknown)
{
    if (!pItem || cJSON_IsNumber(pItem) || cJSON_GetStringValue(pItem))
        return pItem;
    if (cJSON_IsString(pItem))
        LOG_ERROR("Get %s. Item->valuestring is NULL", pszGetter);
    else
        LOG_ERROR("Get %s. %s json type %d", pszGetter, pszUnknown, pItem->type);
    return nullptr;
}

const cJSON* findNumeric(const cJSON* pObject, const char* pszName, const char* pszGetter,
                         const char* pszUnknown)
{
    return numericOrLog(findOrLog(pObject, pszName, pszGetter), pszGetter, pszUnknown);
}

const char* findText(const cJSON* pObject, const char* pszName)
{
    const cJSON* pItem = cJSON_GetObjectItem(pObject, pszName);
    if (pItem && !cJSON_IsString(pItem))
        LOG_ERROR("Get Std String. Unknown json type : %d", pItem->type);
    else if (pItem && !pItem->valuestring)
        LOG_ERROR("Get Std String. Item->valuestring is NULL");
    return cJSON_GetStringValue(pItem);
}

double realOf(const cJSON& stItem)
{
    return cJSON_IsNumber(&stItem) ? stItem.valuedouble : strtod(stItem.valuestring, nullptr);
}

int64_t saturate(double dValue)
{
    constexpr double kLimit = 0x1p63;
    if (dValue >= kLimit)
        return INT64_MAX;
    return dValue > -kLimit ? static_cast<int64_t>(dValue) : INT64_MIN;
}

template <typename Integer>
int narrowUInt(const cJSON* pItem, Integer& value)
{
    if (!pItem)
        return -1;
    value = static_cast<Integer>(CJsonFunc::GetUIntFromJson(pItem));
    return 0;
}

} // namespace

int CJsonFunc::GetStdString(const cJSON* pObject, const char* pszName, std::string& strValue)
{
    const char* pszText = findText(pObject, pszName);
    if (!pszText)
        return -1;
    strValue = pszText;
    return 0;
}

int CJsonFunc::GetString(const cJSON* pObject, const char* pszName, int dwSize, char* pszValue)
{
    const char* pszText = findText(pObject, pszName);
    if (!pszText || dwSize <= 0)
        return -1;
    pszValue[std::string_view(pszText).copy(pszValue, dwSize - 1)] = '\0';
    return 0;
}

int CJsonFunc::GetINT32(const cJSON* pObject, const char* pszName, int32_t& dwValue)
{
    const cJSON* pItem = findOrLog(pObject, pszName, "INT32");
    if (cJSON_IsBool(pItem)) {
        dwValue = cJSON_IsTrue(pItem) ? 1 : 0;
        return 0;
    }
    pItem = numericOrLog(pItem, "INT32", "Unknown");
    if (!pItem)
        return -1;
    dwValue = cJSON_IsNumber(pItem) ? pItem->valueint
                                    : static_cast<int32_t>(strtoll(pItem->valuestring, nullptr, 10));
    return 0;
}

int CJsonFunc::GetINT64(const cJSON* pObject, const char* pszName, int64_t& llValue)
{
    const cJSON* pItem = findNumeric(pObject, pszName, "INT64", "Unknown");
    if (!pItem)
        return -1;
    llValue = cJSON_IsNumber(pItem) ? saturate(pItem->valuedouble) : strtoll(pItem->valuestring, nullptr, 10);
    return 0;
}

int CJsonFunc::GetFloat(const cJSON* pObject, const char* pszName, float& fValue)
{
    const cJSON* pItem = findNumeric(pObject, pszName, "Float", "unknown");
    if (!pItem)
        return -1;
    const double dValue = realOf(*pItem);
    fValue = static_cast<float>(std::fabs(dValue) > FLT_MAX ? std::copysign(HUGE_VAL, dValue) : dValue);
    return 0;
}

int CJsonFunc::GetDouble(const cJSON* pObject, const char* pszName, double& dValue)
{
    const cJSON* pItem = findNumeric(pObject, pszName, "Double", "unknown");
    if (!pItem)
        return -1;
    dValue = realOf(*pItem);
    return 0;
}

int CJsonFunc::GetUINT32(const cJSON* pObject, const char* pszName, uint32_t& udwValue)
{
    return narrowUInt(cJSON_GetObjectItem(pObject, pszName), udwValue);
}

int CJsonFunc::GetKeepAliveUINT32(const cJSON* pObject, const char* pszName, uint32_t& udwValue)
{
    return GetUINT32(pObject, pszName, udwValue);
}

int CJsonFunc::GetINT16(const cJSON* pObject, const char* pszName, int16_t& wValue)
{
    return narrowUInt(findOrLog(pObject, pszName, "UINT16"), wValue);
}

int CJsonFunc::GetBool(const cJSON* pObject, const char* pszName, int32_t& bValue)
{
    return narrowUInt(findOrLog(pObject, pszName, "BOOL"), bValue);
}

uint32_t CJsonFunc::GetUIntFromJson(const cJSON* pNode)
{
    if (cJSON_IsTrue(pNode))
        return 1;
    if (const char* pszText = cJSON_GetStringValue(pNode))
        return static_cast<uint32_t>(strtoll(pszText, nullptr, 10));
    if (!cJSON_IsNumber(pNode))
        return 0;
    if (pNode->valuedouble == pNode->valueint) // Nearly every number, and printing is slow.
        return static_cast<uint32_t>(pNode->valueint);

    char szText[64] = "";
    cJSON_PrintPreallocated(const_cast<cJSON*>(pNode), szText, sizeof szText, false);
    return static_cast<uint32_t>(strtoul(szText, nullptr, 10));
}

} // namespace ns_QrnSDK
