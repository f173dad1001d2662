/*
 * Builds a memo after the QApplication that widgets need, adds one line and prints the count.
 */
#include <ZarnMemo/ZarnThings.h>

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication App(argc, argv);
    Zarn::TZarnMemo Memo;
    Memo.Lines().Add("\x02hello\x02 world");
    std::printf("lines: %d\n", Memo.Lines().Count());
    return 0;
}
