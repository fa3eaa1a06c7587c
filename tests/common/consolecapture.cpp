#include "consolecapture.h"

#include <QFile>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

QStringList captureConsole(const std::function<void()> &work)
{
    QTemporaryFile file;
    if (!file.open())
        qFatal("cannot create a file to capture standard output");
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    ::dup2(file.handle(), STDOUT_FILENO);
    work();
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);

    QFile reader(file.fileName());
    if (!reader.open(QIODevice::ReadOnly))
        qFatal("cannot read the captured standard output");
    QString text = QString::fromUtf8(reader.readAll());
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}
