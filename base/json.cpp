#include "base/json.h"

#include <cerrno>
#include <new>

namespace ns_QrnSDK {

CJson CJson::parse(std::string_view svText)
{
    // cJSON fails alike for a malformed text and for want of memory, but only the allocator's failure sets
    // ENOMEM: its parser calls nothing else that sets errno so.
    errno = 0;
    cJSON* pNode = cJSON_ParseWithLength(svText.data(), svText.size());
    if (!pNode && errno == ENOMEM)
        throw std::bad_alloc();
    return CJson(pNode);
}

CJson CJson::built(cJSON* pNode)
{
    if (!pNode)
        throw std::bad_alloc();
    return CJson(pNode);
}

void CJson::attach(const char* pszKey, CJson oValue)
{
    cJSON* pValue = oValue.m_pNode.release();
    if (pszKey ? cJSON_AddItemToObject(m_pNode.get(), pszKey, pValue)
               : cJSON_AddItemToArray(m_pNode.get(), pValue))
        return;
    cJSON_Delete(pValue);
    throw std::bad_alloc();
}

std::string CJson::print(char* (*pfnPrint)(const cJSON*)) const
{
    const COwned<char, cJSON_free> pszText(pfnPrint(m_pNode.get()));
    if (!pszText)
        throw std::bad_alloc();
    return pszText.get();
}

} // namespace ns_QrnSDK
