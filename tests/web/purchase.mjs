// A purchase made with a real touch on the hole's upgrade panel, the page closed one second later
// and opened again: the stored state it had when closed must come back whole. Shared by the web
// check and the web benchmark (which repeats it).
import { openGame, state, tapNextButton, waitForState } from './browser.mjs';

// What a purchase changes: the money and every upgrade level.
function kept(s) {
  const { moneyAmount, holeRadiusLevel, holeSpeedLevel, holeTimeLevel, magnetRadiusLevel, characterSpeedLevel,
    stackCapacityLevel } = s.globals;
  return { moneyAmount, holeRadiusLevel, holeSpeedLevel, holeTimeLevel, magnetRadiusLevel, characterSpeedLevel,
    stackCapacityLevel, upgradesBought: s.progress.upgradesBought };
}

// `page` plays on the character platform. Returns the state kept at closing and after reopening.
export async function purchaseThenClose(context, page, url) {
  const bought = (await state(page)).progress.upgradesBought;
  // The developer keys count once the loading screen has gone: until a card shows, ask again.
  for (let attempt = 1; ; ++attempt) {
    await page.keyboard.press('Space');  // +1000 money, so a card is affordable
    await page.keyboard.press('g');      // play goes up: the hole's upgrade panel opens
    try {
      await tapNextButton(page, (p) => p.purchase, 'an affordable upgrade card', 5000);
      break;
    } catch (error) {
      if (attempt === 4) throw error;
    }
  }
  await waitForState(page, (s) => s.progress.upgradesBought > bought, 'the purchase', 10000);
  await page.waitForTimeout(1000);
  const before = kept(await state(page));
  await page.close();
  const reopened = await openGame(context, url);
  await tapNextButton(reopened, (p) => !p.purchase, 'PLAY');
  const after = kept(await state(reopened));
  return { before, after, reopened };
}
