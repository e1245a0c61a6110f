// Fixture of the static check: the platform's folders are read too.
namespace platform {

bool s_registered = false; // FAULT

bool registerOnce()
{
    static bool registered = false; // FAULT
    const bool first = !registered;
    registered = true;
    return first && !s_registered;
}

} // namespace platform
