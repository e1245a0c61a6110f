/*
 * Declares an aggregate and a class whose writable statics, one of them made anew for each T, sit
 * beside a constant and ordinary members.
 */
#pragma once

#define FIXTURE_BRACE {

namespace fixture {

struct Frame {
    const char* name;
    int a[2];
    int b[2];
};

class Widget {
public:
    Widget();
    static Widget& instance();
    static int twice(int x) { return 2 * x; }
    template <class T>
    static T& one()
    {
        static T value; // FAULT
        return value;
    }

private:
    static inline int s_count = 0; // FAULT
    static inline constexpr int kLimit = 4;
    static int s_total;
    int m_a = 0;
    int m_b{0};
};

} // namespace fixture
