/*
 * Scans the arguments in order and answers the first that is --help or --version, on stdout with
 * exit code 0.
 */
#include "vcl/CommandLine.h"

#include "language/Language.h"

#include <cstdio>
#include <cstring>

std::optional<int> AnswerCommandLine(int ArgC, char** ArgV, const TProgramInfo& Program) {
  // ArgV[0] is read before ArgC is looked at, so the caller must supply a program name.
  const QByteArray Name = TitleFromFileName(QString::fromLocal8Bit(ArgV[0])).toLocal8Bit();
  for (int Index = 1; Index < ArgC; ++Index) {
    if (std::strcmp(ArgV[Index], "--help") == 0) {
      std::printf(Translate("Usage: %s [--help | --version]\n"), Name.constData());
      std::printf("%s\n%s\n", Program.Summary,
                  Translate("Without these options it opens its window; other arguments are "
                            "ignored."));
      return 0;
    }
    if (std::strcmp(ArgV[Index], "--version") == 0) {
      std::printf("%s %s\n", Name.constData(), PCB_VERSION);
      return 0;
    }
  }
  return std::nullopt;
}
