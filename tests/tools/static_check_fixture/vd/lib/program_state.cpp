// Fixture of the static check: program-wide state outside functions. Each
// marked line is a fault it must name; every other declaration here is one
// it must pass over.
#include "counter.h"

#include <QString>
#include <atomic>
#include <mutex>
#include <vector>

Q_DECLARE_METATYPE(fixture::Frame)

int g_depth = 0; // FAULT
extern int g_declaredElsewhere;
extern "C" int c_function(int);

namespace fixture {

std::vector<int> g_history; // FAULT
const int kLimit = 3;
constexpr const char* kName = "state";
const char* g_lastName = nullptr; // FAULT
const char* const kOtherName = "other";
QString g_title("untitled"); // FAULT
const QString kTitle("untitled");
struct Totals {
    int sum;
} g_totals; // FAULT
struct Fixed {
    int sum;
} const kFixed{1};
class Forward;
enum class Colour { Red, Green };
using Names = std::vector<QString>;

// Pointers to functions are state unless the pointer itself is const.
static const QString& (*getter)() = nullptr; // FAULT
const QString& (* const kGetter)() = nullptr;
int (*handlers[2])(int) = {}; // FAULT

int Widget::s_total = 0; // FAULT
thread_local int t_calls = 0; // FAULT
thread_local std::vector<char> t_buffer;

int twice(int value, int times = 2);
QString named(const char* text, int length = 0);
Frame makeFrame(Colour colour);

namespace {

std::mutex s_lock; // FAULT
std::atomic<long> s_count{0}; // FAULT
const auto kLambda = [](int x) {
    return x + 1;
};
Frame s_frame = {"a", {1, 2}, {3, 4}}; // FAULT

} // namespace

int twice(int value, int times)
{
    static thread_local int calls = 0; // FAULT
    ++calls;
    return value * times;
}

Widget& Widget::instance()
{
    static Widget widget; // FAULT
    return widget;
}

} // namespace fixture
