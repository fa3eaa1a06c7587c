// SPDX-License-Identifier: GPL-3.0-or-later
#include "effectoptions.h"

#include <QDebug>
#include <QList>
#include <QUrlQuery>

#include <cmath>
#include <functional>
#include <utility>

namespace {

// Qt Quick picks the image provider by the part between the slashes; what follows it is the id
// that parse() reads.
const QString Scheme = QStringLiteral("image://effects/");

// One named option: how a value (typed from QML, text from an address) sets
// it, and its text in an address when it is not the default.
struct Option
{
    // Serves both as the key in a QML map and as the name in an address.
    QString name;
    // Returns false, with the options left as they were, when the value does not fit.
    std::function<bool(EffectOptions &, const QVariant &)> read;
    // An empty result keeps the option out of the address.
    std::function<std::optional<QString>(const EffectOptions &)> write;
};

std::optional<qreal> realOf(const QVariant &value)
{
    bool ok = false;
    const qreal number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// Twelve significant digits drop the noise of binary fractions: 0.1 + 0.2 is written as 0.3.
// QString::number() uses a decimal point in every language, which also keeps the comma free to
// separate the parts of a rectangle.
QString text(qreal number)
{
    return QString::number(number, 'g', 12);
}

Option real(const char *name, qreal EffectOptions::*member)
{
    return {QString::fromLatin1(name),
            [member](EffectOptions &options, const QVariant &value) {
                const auto number = realOf(value);
                if (number)
                    options.*member = *number;
                return number.has_value();
            },
            [member](const EffectOptions &options) -> std::optional<QString> {
                // Comparing with a fresh EffectOptions keeps the defaults in one place. parse()
                // starts from the same defaults, so an option left out reads back unchanged.
                if (options.*member == EffectOptions().*member)
                    return std::nullopt;
                return text(options.*member);
            }};
}

// Here unset is a state of its own, so there is no default to compare with: a value of 0 that was
// set is still written.
Option optionalReal(const char *name, std::optional<qreal> EffectOptions::*member)
{
    return {QString::fromLatin1(name),
            [member](EffectOptions &options, const QVariant &value) {
                const auto number = realOf(value);
                if (number)
                    options.*member = *number;
                return number.has_value();
            },
            [member](const EffectOptions &options) -> std::optional<QString> {
                if (!(options.*member))
                    return std::nullopt;
                return text(*(options.*member));
            }};
}

Option color(const char *name, QColor EffectOptions::*member)
{
    return {QString::fromLatin1(name),
            [member](EffectOptions &options, const QVariant &value) {
                // QML may hand over a color value or a string, and an address gives only text; the
                // string may be a name such as "red" or a hex form.
                const QColor read = value.metaType() == QMetaType::fromType<QColor>() ? value.value<QColor>()
                                                                                     : QColor(value.toString());
                if (read.isValid()) // as precise as the address carries it
                    options.*member = QColor::fromRgba(read.rgba());
                return read.isValid();
            },
            [member](const EffectOptions &options) -> std::optional<QString> {
                if (!(options.*member).isValid())
                    return std::nullopt;
                // Alpha comes first, so half-transparent red is #80ff0000, and QColor reads eight
                // digits back in that order.
                return (options.*member).name(QColor::HexArgb);
            }};
}

// Builds an option for an enum from one table of spellings that is searched in both directions.
// The match is exact, so "Crop" is refused where "crop" is accepted.
template<typename Enum>
Option word(const char *name, Enum EffectOptions::*member, QList<std::pair<QString, Enum>> words)
{
    return {QString::fromLatin1(name),
            [member, words](EffectOptions &options, const QVariant &value) {
                for (const auto &[spelling, meaning] : words) {
                    if (value.toString() == spelling) {
                        options.*member = meaning;
                        return true;
                    }
                }
                return false;
            },
            [member, words](const EffectOptions &options) -> std::optional<QString> {
                if (options.*member == EffectOptions().*member)
                    return std::nullopt;
                for (const auto &[spelling, meaning] : words) {
                    if (options.*member == meaning)
                        return spelling;
                }
                // A value with no spelling is left out just like the default, so a new enum value
                // also needs an entry in options() to survive the trip through an address.
                return std::nullopt;
            }};
}

// Takes a rectangle value as it is, or a text of four numbers in the order x, y, width, height.
Option rect(const char *name, std::optional<QRectF> EffectOptions::*member)
{
    return {QString::fromLatin1(name),
            [member](EffectOptions &options, const QVariant &value) {
                if (value.metaType() == QMetaType::fromType<QRectF>() || value.metaType() == QMetaType::fromType<QRect>()) {
                    options.*member = value.toRectF();
                    return true;
                }
                const QStringList parts = value.toString().split(QLatin1Char(','));
                if (parts.size() != 4)
                    return false;
                // All four are gathered before the member is touched, so "0,0,10,x" fails and
                // leaves the earlier rectangle whole.
                qreal numbers[4];
                for (int i = 0; i < 4; ++i) {
                    const auto number = realOf(parts[i]);
                    if (!number)
                        return false;
                    numbers[i] = *number;
                }
                options.*member = QRectF(numbers[0], numbers[1], numbers[2], numbers[3]);
                return true;
            },
            [member](const EffectOptions &options) -> std::optional<QString> {
                if (!(options.*member))
                    return std::nullopt;
                const QRectF &area = *(options.*member);
                return QStringList{text(area.x()), text(area.y()), text(area.width()), text(area.height())}.join(
                    QLatin1Char(','));
            }};
}

// Every option, in the order an address lists them.
const QList<Option> &options()
{
    using E = EffectOptions;
    // Built on first use and then shared. The fixed order means that equal options give the same
    // address whatever order they were set in, so Qt Quick's image cache, which goes by address,
    // can recognise them.
    static const QList<Option> all = {
        optionalReal("w", &E::width),
        optionalReal("h", &E::height),
        real("radius", &E::radius),
        word("corners", &E::corners, {{QStringLiteral("all"), E::Corners::All}, {QStringLiteral("top"), E::Corners::Top}}),
        rect("area", &E::area),
        word("fill", &E::fill, {{QStringLiteral("stretch"), E::Fill::Stretch}, {QStringLiteral("crop"), E::Fill::Crop}}),
        real("blur", &E::blur),
        color("tint", &E::tint),
        color("color", &E::color),
        color("stroke", &E::stroke),
        real("strokeWidth", &E::strokeWidth),
        color("strokeFade", &E::strokeFade),
        color("shadow", &E::shadow),
        real("shadowBlur", &E::shadowBlur),
        real("dx", &E::dx),
        real("dy", &E::dy),
        word("shadowOf", &E::shadowOf,
             {{QStringLiteral("shape"), E::ShadowOf::Shape},
              {QStringLiteral("stroke"), E::ShadowOf::Stroke},
              {QStringLiteral("picture"), E::ShadowOf::Picture}}),
        real("margin", &E::margin),
    };
    return all;
}

// Returns null for an unknown name. The pointer stays valid because the list is static and never
// altered.
const Option *option(const QString &name)
{
    for (const Option &known : options()) {
        if (known.name == name)
            return &known;
    }
    return nullptr;
}

} // namespace

// Starts from the defaults and applies what it can: one bad entry does not spoil the others. A map
// with blur 8 and a misspelt "tnit" gives a blur of 8 and one problem.
EffectOptions EffectOptions::fromMap(const QVariantMap &map, QStringList *problems)
{
    EffectOptions result;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const Option *known = option(it.key());
        if (!known) {
            if (problems)
                problems->append(QStringLiteral("unknown option \"%1\"").arg(it.key()));
            continue;
        }
        // read() must stay first in this condition, as it is what applies the value; with the
        // operands swapped, nothing would be set when `problems` is null.
        if (!known->read(result, it.value()) && problems)
            problems->append(QStringLiteral("option \"%1\" cannot be %2").arg(it.key(), it.value().toString()));
    }
    return result;
}

// The counterpart of parse(). For the picture "rain 1" with only a width of 40 set, the prefix is
// followed by rain%201?w=40.
QUrl EffectOptions::address(const QString &pictureName, const EffectOptions &effect)
{
    QUrlQuery query;
    for (const Option &known : options()) {
        // QUrlQuery expects delimiters inside a value to be encoded already, so the "#" of a color
        // goes in as %23. The comma is exempt, and a rectangle stays readable as 0,0,10,20.
        if (const std::optional<QString> value = known.write(effect))
            query.addQueryItem(known.name, QString::fromLatin1(QUrl::toPercentEncoding(*value, ",")));
    }
    // A "?" in the picture name is encoded too, so the first plain one starts the options, which
    // is where parse() cuts.
    QString address = Scheme + QString::fromLatin1(QUrl::toPercentEncoding(pictureName));
    if (!query.isEmpty())
        address += QLatin1Char('?') + query.toString(QUrl::FullyEncoded);
    return QUrl(address);
}

// Works on the id without the prefix. Unknown names and unusable values are passed over without a
// word, leaving the defaults; if a name is repeated, the last usable value wins.
EffectRequest EffectOptions::parse(const QString &id)
{
    const qsizetype mark = id.indexOf(QLatin1Char('?'));
    EffectRequest request;
    // Without a "?" the whole id is the name, and the options keep their defaults.
    request.pictureName = QUrl::fromPercentEncoding(id.left(mark < 0 ? id.size() : mark).toUtf8());
    if (mark < 0)
        return request;
    const QUrlQuery query(id.mid(mark + 1));
    // Full decoding turns %23 back into "#" before the color is read.
    const auto items = query.queryItems(QUrl::FullyDecoded);
    for (const auto &[name, value] : items) {
        if (const Option *known = option(name))
            known->read(request.options, value);
    }
    return request;
}

// A mistake in the map costs only a warning: the address is still made, from the options that
// could be read.
QUrl EffectAddress::picture(const QString &pictureName, const QVariantMap &options)
{
    QStringList problems;
    const EffectOptions effect = EffectOptions::fromMap(options, &problems);
    for (const QString &problem : std::as_const(problems))
        qWarning().noquote() << "Effects.picture(" << pictureName << "):" << problem;
    return EffectOptions::address(pictureName, effect);
}
