// SPDX-License-Identifier: GPL-3.0-or-later
// Giving back the pages of the program's own file: gone from the process's
// page tables and read again unchanged; any other memory (the heap, an
// anonymous mapping, another file's mapping) keeps its pages and its bytes.

#include "platform/base/programpages.h"
#include "residentpages.h"

#include <QTemporaryFile>
#include <QtTest>

#include <array>
#include <functional>
#include <numeric>

#include <sys/mman.h>

namespace {

constexpr size_t ImageBytes = 512 * 1024;

using Words = std::array<quint32, ImageBytes / sizeof(quint32)>;

constexpr Words pattern()
{
    Words words{};
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = quint32(i * 2654435761u + i / 1024);
    return words;
}

// Lies in the program's read-only image, as a compiled-in sound does.
constexpr Words Image = pattern();
const quint8 *const InProgram = reinterpret_cast<const quint8 *>(Image.data());

quint64 sum(const quint8 *bytes, size_t size)
{
    return std::accumulate(bytes, bytes + size, quint64(0));
}

quint64 expectedSum()
{
    static const Words words = pattern();
    return sum(reinterpret_cast<const quint8 *>(words.data()), ImageBytes);
}

qint64 pagesIn(size_t bytes)
{
    return qint64(bytes) / sysconf(_SC_PAGESIZE);
}

} // namespace

class TestProgramPages : public QObject
{
    Q_OBJECT

private slots:
    void theProgramsPagesGoAndComeBackUnchanged()
    {
        const quint64 expected = expectedSum();
        QCOMPARE(sum(InProgram, ImageBytes), expected); // every page read in
        QVERIFY(presentPages(InProgram, ImageBytes) >= pagesIn(ImageBytes) - 1);

        // A part of it: that part's pages go, and the 64-kB windows around
        // them, but not the rest.
        releaseProgramPages(InProgram + 128 * 1024, 64 * 1024);
        const qint64 afterPart = presentPages(InProgram, ImageBytes);
        QVERIFY2(afterPart <= pagesIn(ImageBytes) - pagesIn(64 * 1024), qPrintable(QString::number(afterPart)));
        QVERIFY2(afterPart >= pagesIn(ImageBytes) - pagesIn(3 * 64 * 1024) - 2, qPrintable(QString::number(afterPart)));

        releaseProgramPages(InProgram, ImageBytes);
        // At most the pages it shares with what lies beside it.
        QVERIFY(presentPages(InProgram, ImageBytes) <= 2);
        QCOMPARE(sum(InProgram, ImageBytes), expected);
    }

    void otherMemoryIsLeftAlone_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("heap") << QStringLiteral("heap");
        QTest::newRow("anonymous mapping") << QStringLiteral("anonymous");
        QTest::newRow("another file, mapped privately") << QStringLiteral("file");
    }

    void otherMemoryIsLeftAlone()
    {
        QFETCH(QString, kind);
        const Words words = pattern();
        const auto *bytes = reinterpret_cast<const quint8 *>(words.data());
        const quint64 expected = expectedSum();

        quint8 *memory = nullptr;
        std::function<void()> letGo;
        QByteArray heap;
        QTemporaryFile file;
        if (kind == u"heap") {
            heap = QByteArray(reinterpret_cast<const char *>(bytes), ImageBytes);
            memory = reinterpret_cast<quint8 *>(heap.data());
        } else {
            int fd = -1;
            int flags = MAP_PRIVATE | MAP_ANONYMOUS;
            if (kind == u"file") {
                QVERIFY(file.open());
                QCOMPARE(file.write(reinterpret_cast<const char *>(bytes), ImageBytes), qint64(ImageBytes));
                QVERIFY(file.flush());
                fd = file.handle();
                flags = MAP_PRIVATE;
            }
            void *mapped = mmap(nullptr, ImageBytes, PROT_READ | PROT_WRITE, flags, fd, 0);
            QVERIFY(mapped != MAP_FAILED);
            memory = static_cast<quint8 *>(mapped);
            letGo = [mapped] { munmap(mapped, ImageBytes); };
            if (kind == u"anonymous")
                std::copy(bytes, bytes + ImageBytes, memory);
        }
        QCOMPARE(sum(memory, ImageBytes), expected); // every page read in
        const qint64 before = presentPages(memory, ImageBytes);
        QVERIFY(before >= pagesIn(ImageBytes) - 1);

        releaseProgramPages(memory, ImageBytes);
        QCOMPARE(presentPages(memory, ImageBytes), before);
        QCOMPARE(sum(memory, ImageBytes), expected);
        if (letGo)
            letGo();
    }
};

QTEST_GUILESS_MAIN(TestProgramPages)
#include "test_programpages.moc"
