// A user's locale for the while of a test.
#pragma once

#include <clocale>
#include <locale>
#include <stdexcept>
#include <string>

#include <QLocale>

namespace tavrix::test {

/// A comma for the decimal point, in C, in C++ and in Qt, as on a German user's machine, until this goes out
/// of scope; then the locale that was before. The tests' packages build the locale.
class GermanNumbers {
public:
    GermanNumbers() : previousC_(std::setlocale(LC_ALL, nullptr)) {
        struct Comma : std::numpunct<char> {
            char do_decimal_point() const override { return ','; }
            char do_thousands_sep() const override { return '.'; }
            std::string do_grouping() const override { return "\3"; }
        };
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
            throw std::runtime_error("the locale de_DE.UTF-8 is missing: run scripts/install-packages");
        std::locale::global(std::locale(std::locale::classic(), new Comma));
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    ~GermanNumbers() {
        std::setlocale(LC_ALL, previousC_.c_str());
        std::locale::global(previousCpp_);
        QLocale::setDefault(previousQt_);
    }
    GermanNumbers(const GermanNumbers&) = delete;
    GermanNumbers& operator=(const GermanNumbers&) = delete;

private:
    std::string previousC_;
    std::locale previousCpp_;
    QLocale previousQt_;
};

}  // namespace tavrix::test
