#include "app/App.h"
#include "data/Data_Cipher.h"
#include "people/People.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(MedicationKey, BuiltFromTheNumberAndTheShippedSecrets) {
    // The shipped values are pinned: medication texts and connection files written with them must stay readable.
    const std::pair<qint64, QString> cases[] = {
        {7, "7D2kP4vVm5OoiXB6xcoj7wHq47klQdGGQwwov80PIutX6MBDLK7"},
        {123, "3D2kP4vVm5OoiXB6xcoj7wHq4123klQdGGQwwov80PIutX6MBDLK1"},
        {-45, "5D2kP4vVm5OoiXB6xcoj7wHq4-45klQdGGQwwov80PIutX6MBDLK-"},
    };
    for (const auto& [number, key] : cases) {
        EXPECT_EQ(People::GetMEK(number), key) << number;
        EXPECT_EQ(People::GetMEK(number), People::GetMEK(number));
    }
    EXPECT_NE(People::GetMEK(12), People::GetMEK(21));
    EXPECT_EQ(People::InstallationKeys().ConnectionFileNumber, 7132);
    EXPECT_EQ(People::InstallationKeys().ConnectionSlotConstant, 660895335);
}

TEST(MedicationKey, ATextReadsBackOnlyUnderTheSamePersonsKey) {
    const QString stored = Data::SaveMedData("Methylphenidate 10 mg", People::GetMEK(1001), false);
    EXPECT_EQ(Data::ReadMedData(stored, People::GetMEK(1001), false), "Methylphenidate 10 mg");
    EXPECT_NE(Data::ReadMedData(stored, People::GetMEK(1002), false), "Methylphenidate 10 mg");
}

TEST(MedicationKey, AnInstallationFileReplacesOnlyItsValidValues) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Installation.ini");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Secret2 is no Base64 and the file number has five digits: both keep their defaults.
    f.write(
        "[Keys]\nSecret1=b3Vy\nSecret2=not base64!\nConnectionFileNumber=12345\nConnectionSlotConstant="
        "111222333\n");
    f.close();
    People::LoadInstallationKeys(path);
    EXPECT_EQ(People::GetMEK(7), "7our7klQdGGQwwov80PIutX6MBDLK7");
    EXPECT_EQ(People::InstallationKeys().ConnectionFileNumber, 7132);
    EXPECT_EQ(People::InstallationKeys().ConnectionSlotConstant, 111222333);
    EXPECT_EQ(App::ConnectionSlotKey(2), People::GetMEK(111222337));

    // The signup text is taken only at its full length of 24 printable characters.
    for (const auto& [line, expected] :
         {std::pair{"SignupAutologinText=CampNorthSignupText-24ch", "CampNorthSignupText-24ch"},
          std::pair{"SignupAutologinText=TooShort", "VellinorSignupAutoLogin1"},
          std::pair{"SignupAutologinText=Camp North Signup Text 2", "VellinorSignupAutoLogin1"}}) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("[Keys]\n") + line + "\n");
        f.close();
        People::LoadInstallationKeys(path);
        EXPECT_EQ(People::InstallationKeys().SignupAutologinText, expected) << line;
    }

    People::LoadInstallationKeys(QString());
    EXPECT_EQ(People::GetMEK(7), "7D2kP4vVm5OoiXB6xcoj7wHq47klQdGGQwwov80PIutX6MBDLK7");
}

}  // namespace
