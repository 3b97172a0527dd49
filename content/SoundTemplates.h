#pragma once

class AudioManager;

// The level scenes' sounds, each a synthesised clip of its own: the one-shot templates
// "Sounds/<sound service field>" (a positional source that plays on creation; the object goes
// when the sound ends, except the applause, which the sound service keeps), and the music,
// boss music and wind ambience of the sound service's object.
class SoundTemplates {
public:
    static void Register();
    // Gives the service its music source and clips, its ambience object and every sound.
    static void Wire(AudioManager& audio);
};
