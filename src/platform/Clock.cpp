/*
 * The clock source and the random generator each live in a function-local static built on first
 * use, so a change through SetSource or Seed reaches later callers of Now or InRange.
 */
#include "platform/Clock.h"

#include <QtGlobal>

#include <random>
#include <utility>

namespace Clock {

namespace {
std::function<QDateTime()>& Source() {
    static std::function<QDateTime()> source;
    return source;
}
}  // namespace

QDateTime Now() {
    return Source() ? Source()() : QDateTime::currentDateTime();
}

void SetSource(std::function<QDateTime()> source) {
    Source() = std::move(source);
}

void KeepLocalZone() {
    if (qEnvironmentVariableIsSet("TZ")) return;
    // The leading colon makes the C library take the rest as a file to read.
    qputenv("TZ", ":/etc/localtime");
}

}  // namespace Clock

namespace Random {

namespace {
std::mt19937_64& Generator() {
    static std::mt19937_64 generator(std::random_device{}());
    return generator;
}
}  // namespace

qint64 InRange(qint64 low, qint64 high) {
    // The distribution requires low <= high, so InRange(5, 1) draws from 1 to 5.
    if (high < low) std::swap(low, high);
    std::uniform_int_distribution<qint64> dist(low, high);
    return dist(Generator());
}

void Seed(quint64 seed) {
    Generator().seed(seed);
}

}  // namespace Random
