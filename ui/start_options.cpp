// SPDX-License-Identifier: MIT
#include "start_options.h"

#include <QCheckBox>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

#include "cells.h"
#include "choice_box.h"

namespace {

const QString Factor = QStringLiteral("factor");
const QString UpTo = QStringLiteral("up-to");
const QString ShowMins = QStringLiteral("show-mins");
const QString Language = QStringLiteral("lang");

} // namespace

void AddStartOptions(QCommandLineParser& parser)
{
    //: The --factor option in the --help text; N is the number typed after it.
    parser.addOption({Factor, QCoreApplication::translate("main", "Start with N in the factor box, as if typed there."),
                      QStringLiteral("N")});
    //: The --up-to option in the --help text; N is the number typed after it.
    parser.addOption({UpTo, QCoreApplication::translate("main", "Start with N in the \"UP to\" box, as if typed there."),
                      QStringLiteral("N")});
    //: The --show-mins option in the --help text.
    parser.addOption({ShowMins, QCoreApplication::translate("main", "Start with \"Show mins\" ticked.")});
    //: The --lang option in the --help text; CODE is a language's code typed after it.
    parser.addOption({Language, QCoreApplication::translate("main", "Use the language CODE (de, pt-BR…) where the game has it."),
                      QStringLiteral("CODE")});
}

StartOptions ReadStartOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    AddStartOptions(parser);
    // Options of Qt's own, --help and anything unknown make it report an
    // error; they are passed over, and the start options read all the same.
    parser.parse(arguments);
    StartOptions options;
    if (parser.isSet(Factor)) options.factor = parser.value(Factor);
    if (parser.isSet(UpTo)) options.upTo = parser.value(UpTo);
    options.showMins = parser.isSet(ShowMins);
    options.language = parser.value(Language);
    return options;
}

void ApplyStartOptions(TForm1& form, const StartOptions& options)
{
    if (options.factor) form.ComboBox1->TakeTyped(*options.factor);
    if (options.upTo) form.ComboBox2->TakeTyped(*options.upTo);
    if (options.showMins) form.CheckBox1->setChecked(true);
}
