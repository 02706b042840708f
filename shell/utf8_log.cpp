#include "shell/utf8_log.h"

#include <map>
#include <streambuf>

namespace {

// Unbuffered: each byte goes straight on to the stream's own (buffered) file.
class bullet_buf : public std::streambuf {
public:
    explicit bullet_buf(std::streambuf* to) : to(to) {}
    std::streambuf* const to;

protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const unsigned char b = (unsigned char)traits_type::to_char_type(c);
        if (follow > 0 && (b & 0xC0) == 0x80) {
            follow--;
            return to->sputc((char)b);
        }
        follow = b >= 0xF0 && b <= 0xF4 ? 3 : b >= 0xE0 && b <= 0xEF ? 2 : b >= 0xC2 && b <= 0xDF ? 1 : 0;
        if (b == 0xA5) {
            static const char bullet[3] = {(char)0xE2, (char)0x80, (char)0xA2};
            return to->sputn(bullet, 3) == 3 ? c : traits_type::eof();
        }
        return to->sputc((char)b);
    }
    int sync() override { return to->pubsync(); }

private:
    int follow = 0;   // continuation bytes still due in the current UTF-8 sequence
};

std::map<std::ostream*, bullet_buf*>& filtered()
{
    static std::map<std::ostream*, bullet_buf*> m;
    return m;
}

}   // namespace

void LOG_bullets_as_utf8(std::ostream& s)
{
    if (filtered().count(&s)) return;
    bullet_buf* b = new bullet_buf(s.rdbuf());
    filtered()[&s] = b;
    s.std::ios::rdbuf(b);
}

void LOG_bullets_plain(std::ostream& s)
{
    auto it = filtered().find(&s);
    if (it == filtered().end()) return;
    s.std::ios::rdbuf(it->second->to);
    delete it->second;
    filtered().erase(it);
}
