// Lists whose nodes carry their own links, so that a node joins and leaves without allocating.
#pragma once

#include <utility>

namespace ns_QrnSDK {

// A node's place in one such list, as its member Links. Whoever owns the list guards it.
template <typename T>
struct tagLinks
{
    T* pPrior = nullptr;
    T* pNext = nullptr;
};

// Puts oNode first in the list that pFirst begins.
template <auto Links, typename T>
void linkFirst(T*& pFirst, T& oNode)
{
    (oNode.*Links).pNext = std::exchange(pFirst, &oNode);
    if (T* pNext = (oNode.*Links).pNext)
        (pNext->*Links).pPrior = &oNode;
}

template <auto Links, typename T>
void unlink(T*& pFirst, const T& oNode)
{
    const tagLinks<T>& stLinks = oNode.*Links;
    (stLinks.pPrior ? (stLinks.pPrior->*Links).pNext : pFirst) = stLinks.pNext;
    if (stLinks.pNext)
        (stLinks.pNext->*Links).pPrior = stLinks.pPrior;
}

// oTo takes the place of oFrom, which is then in no list.
template <auto Links, typename T>
void relink(T*& pFirst, T& oFrom, T& oTo)
{
    const tagLinks<T>& stLinks = oTo.*Links = std::exchange(oFrom.*Links, {});
    (stLinks.pPrior ? (stLinks.pPrior->*Links).pNext : pFirst) = &oTo;
    if (stLinks.pNext)
        (stLinks.pNext->*Links).pPrior = &oTo;
}

} // namespace ns_QrnSDK
