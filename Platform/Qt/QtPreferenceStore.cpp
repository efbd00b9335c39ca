#include "Platform/Qt/QtPreferenceStore.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>

namespace Platform {
namespace {

QString SettingsKey(const std::string& keyPath, const std::string& name)
{
    return QString::fromStdString(keyPath + "/" + name);
}

// Values are bytes. Text that is valid UTF-8 is stored as a readable string; anything else (a
// lone byte of 0x80 and above, such as a calculator model code) as a byte array, so every
// value reads back exactly as written.
QVariant ValueToVariant(const std::string& value)
{
    const QByteArray bytes = QByteArray::fromStdString(value);
    const QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() == bytes)
        return text;
    return bytes;
}

std::string VariantToValue(const QVariant& variant)
{
    if (variant.typeId() == QMetaType::QByteArray)
        return variant.toByteArray().toStdString();
    // A hand-edited value with unquoted commas comes back as a list.
    if (variant.typeId() == QMetaType::QStringList)
        return variant.toStringList().join(QStringLiteral(", ")).toStdString();
    return variant.toString().toStdString();
}

}  // namespace

QtPreferenceStore::QtPreferenceStore(std::string currentUserFile, std::string defaultUserFile)
    : m_CurrentUserFile(std::move(currentUserFile)), m_DefaultUserFile(std::move(defaultUserFile))
{}

QtPreferenceStore QtPreferenceStore::ForProduct(const std::string& maker,
                                                const std::string& product)
{
    const QString org = QString::fromStdString(maker);
    const QString app = QString::fromStdString(product);
    const QSettings user(QSettings::IniFormat, QSettings::UserScope, org, app);
    const QSettings system(QSettings::IniFormat, QSettings::SystemScope, org, app);
    return QtPreferenceStore(user.fileName().toStdString(), system.fileName().toStdString());
}

std::optional<std::string> QtPreferenceStore::ReadValue(PreferenceScope scope,
                                                        const std::string& keyPath,
                                                        const std::string& name)
{
    const std::string& file =
        scope == PreferenceScope::CurrentUser ? m_CurrentUserFile : m_DefaultUserFile;
    if (file.empty())
        return std::nullopt;
    // A fresh QSettings per access sees what other processes wrote in the meantime.
    const QSettings settings(QString::fromStdString(file), QSettings::IniFormat);
    const QVariant value = settings.value(SettingsKey(keyPath, name));
    if (!value.isValid())
        return std::nullopt;
    return VariantToValue(value);
}

bool QtPreferenceStore::WriteValue(const std::string& keyPath, const std::string& name,
                                   const std::string& value)
{
    if (m_CurrentUserFile.empty())
        return false;
    QSettings settings(QString::fromStdString(m_CurrentUserFile), QSettings::IniFormat);
    if (!settings.isWritable())
        return false;
    settings.setValue(SettingsKey(keyPath, name), ValueToVariant(value));
    settings.sync();
    return settings.status() == QSettings::NoError;
}

}  // namespace Platform
