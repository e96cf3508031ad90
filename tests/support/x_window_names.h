#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The names of the X windows a program has once it has shown a window whose name begins with
// `first`, the program started under a virtual X server of its own (xvfb-run, xwininfo): the
// window titles as the window system shows them. Empty when the program showed no such window in
// time. The program runs with the test's environment and is ended afterwards; all of it is ended
// after 50 s at the most.
inline QStringList XWindowNamesOf(const QString& program, const QString& first)
{
    // Waits (at most 20 s) for the window, lets the program show what follows it for a second more,
    // and lists every window with its name.
    const QString script = QStringLiteral(R"(
"$1" >/dev/null 2>&1 &
program=$!
i=0
while [ $i -lt 200 ]; do
    if xwininfo -root -tree | grep -qF " \"$2"; then
        sleep 1
        xwininfo -root -tree
        break
    fi
    sleep 0.1
    i=$((i + 1))
done
kill $program
)");
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_QPA_PLATFORM");  // the tests' offscreen platform: the program is to use X
    run.setProcessEnvironment(environment);
    // timeout ends the whole process group it starts (xvfb-run, its X server, the script and the
    // program) should anything hang: killing xvfb-run alone would leave the others running.
    run.start("timeout", {"-k", "5", "50", "xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", "sh", "-c", script, "sh",
                          program, first});
    if (!run.waitForFinished(60000))
        run.kill();
    QStringList names;
    const QRegularExpression named(R"re(^\s*0x[0-9a-f]+ "(.*)":)re");
    for (const QString& line : QString::fromUtf8(run.readAllStandardOutput()).split('\n'))
        if (const QRegularExpressionMatch m = named.match(line); m.hasMatch())
            names << m.captured(1);
    return names;
}
