/*
 * Hands idle pool elements back in first-in, first-out order from a ring whose read and write
 * indices wrap at the capacity. Equal indices mean either empty or full, so two flags tell these
 * apart, and every change of the indices must update them.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/errors.h"

namespace quellon::Commons::Pool::Extendable {

// The idle elements: a ring of fixed capacity, allocated once.
template <class T>
class PoolQueue {
  public:
    explicit PoolQueue(std::size_t capacity) : nodes(capacity) {}

    bool IsEmpty() const { return isEmpty; }
    bool IsFull() const { return isFull; }
    std::size_t Count() const {
        if (isFull) return nodes.size();
        if (isEmpty) return 0;
        // With 5 slots, reading at 4 and writing at 1, this gives (1 + 5 - 4) % 5 = 2. Adding the
        // size first keeps the unsigned subtraction from going below zero.
        return (emptySpot + nodes.size() - current) % nodes.size();
    }

    void Enqueue(T value) {
        if (isFull) throw eng::InvalidOperationError("Pool queue is full. Cannot enqueue any more objects.");
        nodes[emptySpot] = value;
        emptySpot = (emptySpot + 1) % nodes.size();
        isEmpty = false;
        // Meeting the read index after a write means full; in Dequeue the same equality means
        // empty.
        isFull = emptySpot == current;
    }

    // The slot keeps its value; only the read index moves on.
    T Dequeue() {
        if (isEmpty) throw eng::InvalidOperationError("Trying to dequeue an empty pool queue.");
        T value = nodes[current];
        current = (current + 1) % nodes.size();
        isFull = false;
        isEmpty = current == emptySpot;
        return value;
    }

    void Clear() {
        current = 0;
        emptySpot = 0;
        isEmpty = true;
        isFull = false;
    }

    // Whether a queued (not yet dequeued) slot holds the value.
    bool Holds(const T& value) const {
        for (std::size_t i = 0, n = Count(); i < n; ++i) {
            if (nodes[(current + i) % nodes.size()] == value) return true;
        }
        return false;
    }

    std::size_t ReadIndex() const { return current; }
    std::size_t WriteIndex() const { return emptySpot; }

  private:
    std::vector<T> nodes;
    std::size_t current = 0;
    std::size_t emptySpot = 0;
    bool isEmpty = true;
    bool isFull = false;
};

}  // namespace quellon::Commons::Pool::Extendable
