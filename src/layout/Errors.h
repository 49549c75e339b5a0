#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace pluvane {

// Every failure the user can meet is one of these, each with its fixed
// message. They are caught only where the message is shown to the user.
// A failure may add its reason (the system's words for a file error, or the
// limit a picture met), which is shown after the fixed message.
class PluvaneError : public std::runtime_error {
public:
    explicit PluvaneError(const std::string& message, std::string reason = {})
        : std::runtime_error(message)
        , m_reason(std::move(reason))
    {
    }

    const std::string& reason() const { return m_reason; }

private:
    std::string m_reason;
};

// The message as shown: the fixed message, and after it the reason, if any,
// as in "ﾌｧｲﾙ a.wmf を作成できません. (Permission denied)".
inline std::string messageWithReason(const PluvaneError& e)
{
    return e.reason().empty() ? std::string(e.what()) : std::string(e.what()) + ". (" + e.reason() + ")";
}

class EConvertError : public PluvaneError {
public:
    EConvertError() : PluvaneError("日付に変換できない値が渡されました") {}
};

class EOutOfResources : public PluvaneError {
public:
    explicit EOutOfResources(std::string reason = {}) : PluvaneError("ｼｽﾃﾑ ﾘｿｰｽが足りません", std::move(reason)) {}
};

class EInvalidGraphic : public PluvaneError {
public:
    EInvalidGraphic() : PluvaneError("ﾒﾀﾌｧｲﾙが不正です") {}
};

class EFCreateError : public PluvaneError {
public:
    explicit EFCreateError(const std::string& fileName, std::string reason = {})
        : PluvaneError("ﾌｧｲﾙ " + fileName + " を作成できません", std::move(reason))
    {
    }
};

// A picture would draw characters no installed font has; the reason names
// them and the package to install.
class EFontNotFound : public PluvaneError {
public:
    EFontNotFound(const std::string& face, std::string reason)
        : PluvaneError("ﾌｫﾝﾄ " + face + " で描けない文字があります", std::move(reason))
    {
    }
};

class EWriteError : public PluvaneError {
public:
    explicit EWriteError(std::string reason = {}) : PluvaneError("ｽﾄﾘｰﾑへの書き込みｴﾗｰ", std::move(reason)) {}
};

// The print system refused the job or the printer could not be drawn on.
class EPrintError : public PluvaneError {
public:
    explicit EPrintError(const std::string& printerName, std::string reason = {})
        : PluvaneError("ﾌﾟﾘﾝﾀ " + printerName + " に印刷できません", std::move(reason))
    {
    }
};

} // namespace pluvane
