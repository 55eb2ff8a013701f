#pragma once
// A piece outline: a head node (no point) followed by a singly linked list of
// points relative to the piece centre.
#include <cstdint>

struct ZEMCUTVECTOR {
    int32_t index = 0; // the point's number in the cut-point table
    float x = 0.0f;
    float y = 0.0f;
    ZEMCUTVECTOR* next = nullptr;
};

// Releases the head and every node behind it.
inline void FreeCutVector(ZEMCUTVECTOR* head) {
    while (head) {
        ZEMCUTVECTOR* next = head->next;
        delete head;
        head = next;
    }
}
