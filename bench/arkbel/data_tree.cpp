/*
 * Writes a made-up data tree below a root folder and returns the relative paths of its files.
 * Binary records are built in zero-filled strings, so bytes that no field covers stay zero, and
 * each finished string is written out whole. One generator, seeded from the shape, runs through
 * the price files, then the info files, then the portfolio files; adding, dropping or moving a
 * draw therefore changes the random content drawn after it.
 */
#include "bench/arkbel/data_tree.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

namespace arkbel::bench {
namespace {

namespace fs = std::filesystem;

// The fields take 2 + 15 + 8 + 5 * 4 + 4 bytes; a changed field in priceFile must change this too.
constexpr std::size_t kPriceRecordSize = 49;
constexpr std::size_t kInfoRecordSize = 3290;
constexpr std::size_t kWeekdaysPerYear = 261;
constexpr double kFirstDay = 36528.0; // 3 January 2000, a Monday, as an OLE date

// Copies bytes because offsets such as 17 are not aligned for a double. The caller keeps offset +
// sizeof value within out.
template <typename T>
void put(std::string& out, std::size_t offset, T value)
{
    std::memcpy(out.data() + offset, &value, sizeof value);
}

std::string symbolName(int index)
{
    char name[16];
    std::snprintf(name, sizeof name, "S%04d", index);
    return name;
}

// One record per weekday: Missing, Symbol (15), Date, Close, Open, High, Low,
// Change, Volume, little-endian as the price files hold them.
std::string priceFile(const std::string& symbol, std::size_t records, std::mt19937& random)
{
    std::string out(records * kPriceRecordSize, '\0');
    std::uniform_real_distribution<float> step(-0.02f, 0.02f);
    float close = 0.5f + static_cast<float>(random() % 5000) / 100.0f;
    double day = kFirstDay;
    for (std::size_t i = 0; i < records; ++i) {
        const std::size_t at = i * kPriceRecordSize;
        const float previous = close;
        // Rounds to steps of 0.005, so 1.2345 becomes 247 / 200 = 1.235. The lower bound matters
        // because a close of 0 would stay 0 through every later multiplication.
        close = std::max(0.005f, std::round(close * (1.0f + step(random)) * 200.0f) / 200.0f);
        const float open = std::round(previous * (1.0f + step(random) / 2) * 200.0f) / 200.0f;
        std::string padded = symbol;
        padded.resize(15, ' ');
        put<std::int16_t>(out, at, 0);
        std::memcpy(out.data() + at + 2, padded.data(), 15);
        put<double>(out, at + 17, day);
        put<float>(out, at + 25, close);
        put<float>(out, at + 29, open);
        put<float>(out, at + 33, std::max(open, close) + static_cast<float>(random() % 4) * 0.005f);
        put<float>(out, at + 37, std::min(open, close) - static_cast<float>(random() % 4) * 0.005f);
        put<float>(out, at + 41, close - previous);
        // At most 199,999,900, which fits the 32-bit field.
        put<std::int32_t>(out, at + 45, static_cast<std::int32_t>(random() % 2000000) * 100);
        // Record 4 falls on day 36532, a Friday, so record 5 gets 36535; this holds only while
        // kFirstDay is a Monday.
        day += (i % 5 == 4) ? 3.0 : 1.0; // Friday to Monday
    }
    return out;
}

std::string infoFile(const std::string& symbol, std::mt19937& random)
{
    std::string out(kInfoRecordSize, '\0');
    const std::string name = symbol + " Holdings Limited";
    std::memcpy(out.data() + 6, symbol.data(), symbol.size());
    std::memcpy(out.data() + 21, name.data(), name.size());
    const std::string note = "Note on " + symbol + ": dividend policy reviewed each half year.";
    std::memcpy(out.data() + 300, note.data(), note.size());
    // Fills eleven doubles, at 3200 to 3280; the last two bytes stay zero, as another double would
    // not fit.
    for (std::size_t at = 3200; at + 8 <= kInfoRecordSize; at += 8)
        put<double>(out, at, static_cast<double>(random() % 100000) / 100.0);
    return out;
}

void writeFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

std::vector<std::string> writeDataTree(const std::string& root, const DataTreeShape& shape)
{
    std::mt19937 random(shape.seed);
    std::vector<std::string> files;
    auto add = [&](const std::string& relative, const std::string& bytes) {
        writeFile(fs::path(root) / relative, bytes);
        files.push_back(relative);
    };
    const auto records = static_cast<std::size_t>(shape.years) * kWeekdaysPerYear;
    for (int i = 0; i < shape.priceFiles; ++i) {
        const std::string symbol = symbolName(i);
        add("Data/Price Data/ASX/_" + symbol + ".vdd", priceFile(symbol, records, random));
    }
    for (int i = 0; i < shape.infoFiles; ++i) {
        const std::string symbol = symbolName(i);
        add("Data/Info/ASX/_" + symbol + ".vdi", infoFile(symbol, random));
    }
    for (const char* name : {"Portfolio.vde", "Portfolio.vdp", "Portfolio.vdt", "LIST_0.VD_", "LIST_1.VD_"})
        add(std::string("Data/Portfolio Data/ASX/") + name, std::string(200 + random() % 4000, 'p'));
    add("Data/Watch Lists/ASX/Banks.vdw", "_S0001\r\n_S0002\r\n_S0003\r\n");
    add("Data/Settings/Settings.ini", "[General]\r\nDefaultStartupView=0\r\n");
    // The caller gets the paths in sorted order, not in the order of writing.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace arkbel::bench
