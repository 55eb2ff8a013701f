#pragma once
#include <cstdint>

namespace ZEM {

// The engine's singly linked list node, as returned by folder listings.
template <typename T>
struct ZEMVECPTR {
    int32_t index = 0;
    T value{};
    ZEMVECPTR* next = nullptr;
};

// Frees a listing of names made by iFile::FindDir.
inline void FreeNameList(ZEMVECPTR<char*>* head) {
    while (head) {
        ZEMVECPTR<char*>* next = head->next;
        delete[] head->value;
        delete head;
        head = next;
    }
}

} // namespace ZEM
