#include "Platform/Qt/QtPreferenceStore.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <QLibraryInfo>
#include <QSettings>
#include <QStandardPaths>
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
    // The files QSettings takes for the user and system scopes of an INI file, named without a
    // QSettings of those scopes: making one reads its file at once, whatever that file is.
    const std::string name = "/" + maker + "/" + product + ".ini";
    const QString user = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString system = QLibraryInfo::path(QLibraryInfo::SettingsPath);
    return QtPreferenceStore(user.toStdString() + name, system.toStdString() + name);
}

bool QtPreferenceStore::MayOpen(const std::string& file)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status) || std::filesystem::is_regular_file(status))
        return true;
    if (std::find(m_RefusedFiles.begin(), m_RefusedFiles.end(), file) == m_RefusedFiles.end())
        m_RefusedFiles.push_back(file);
    return false;
}

std::optional<std::string> QtPreferenceStore::ReadValue(PreferenceScope scope,
                                                        const std::string& keyPath,
                                                        const std::string& name)
{
    const std::string& file =
        scope == PreferenceScope::CurrentUser ? m_CurrentUserFile : m_DefaultUserFile;
    if (file.empty() || !MayOpen(file))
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
    if (m_CurrentUserFile.empty() || !MayOpen(m_CurrentUserFile))
        return false;
    QSettings settings(QString::fromStdString(m_CurrentUserFile), QSettings::IniFormat);
    if (!settings.isWritable())
        return false;
    settings.setValue(SettingsKey(keyPath, name), ValueToVariant(value));
    settings.sync();
    return settings.status() == QSettings::NoError;
}

}  // namespace Platform
